#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

// What the operator reads in Qt's own dialogs and menus, and the English left in it.

namespace shown {

inline void AddText(QStringList& texts, const QString& text) {
  if (!text.isEmpty()) texts << text;
}

// The texts of a menu's entries, its submenus' included.
inline QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    AddText(texts, action->text());
    if (action->menu()) texts << MenuTexts(action->menu());
  }
  return texts;
}

// The cells of the rows an item view shows under its root, in its visible columns, and its
// headers' visible sections.
inline QStringList ItemTexts(const QAbstractItemView* view) {
  QStringList texts;
  const QAbstractItemModel* model = view->model();
  if (!model) return texts;
  const auto* tree = qobject_cast<const QTreeView*>(view);
  const auto* table = qobject_cast<const QTableView*>(view);
  const QModelIndex root = view->rootIndex();
  for (int c = 0; c < model->columnCount(root); ++c) {
    if ((tree && tree->isColumnHidden(c)) || (table && table->isColumnHidden(c))) continue;
    for (int r = 0; r < model->rowCount(root); ++r)
      AddText(texts, model->index(r, c, root).data(Qt::DisplayRole).toString());
  }
  return texts;
}

inline QStringList HeaderTexts(const QHeaderView* header) {
  QStringList texts;
  const QAbstractItemModel* model = header->model();
  if (!model) return texts;
  for (int s = 0; s < header->count(); ++s)
    if (!header->isSectionHidden(s))
      AddText(texts, model->headerData(s, header->orientation(), Qt::DisplayRole).toString());
  return texts;
}

}  // namespace shown

// Every text that `root` and its visible widgets show: window title, labels, buttons, frames,
// tabs, list entries, items and headers of views, tool tips, accessible names and descriptions,
// place-holders, the widgets' own menus. Typed text (a file name in a field) is the operator's.
inline QStringList ShownTexts(QWidget* root) {
  using shown::AddText;
  QStringList texts;
  AddText(texts, root->windowTitle());
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : std::as_const(widgets)) {
    if (w != root && !w->isVisibleTo(root)) continue;
    AddText(texts, w->toolTip());
    AddText(texts, w->accessibleName());
    AddText(texts, w->accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(w)) AddText(texts, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) AddText(texts, button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) AddText(texts, box->title());
    if (auto* field = qobject_cast<QLineEdit*>(w)) AddText(texts, field->placeholderText());
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) AddText(texts, tabs->tabText(i));
    if (auto* list = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < list->count(); ++i) AddText(texts, list->itemText(i));
    if (auto* header = qobject_cast<QHeaderView*>(w))
      texts << shown::HeaderTexts(header);
    else if (auto* view = qobject_cast<QAbstractItemView*>(w))
      texts << shown::ItemTexts(view);
    // Menus a widget carries as its actions: a header's column choice, a tool button's.
    for (const QAction* action : w->actions()) {
      AddText(texts, action->text());
      if (action->menu()) texts << shown::MenuTexts(action->menu());
    }
  }
  return texts;
}

// The texts of the context menu that `target` opens when the operator asks for it at `at`;
// empty when it opens none.
inline QStringList ContextMenuTexts(QWidget* target, QPoint at = QPoint(4, 4)) {
  QStringList texts;
  bool opened = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      texts = shown::MenuTexts(menu);
      opened = true;
      menu->close();
    }
  });
  poll.start(10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
  // A field's menu pops up and returns at once; a scroll bar's runs until it is closed.
  QDeadlineTimer wait(2000);
  while (!opened && !wait.hasExpired()) QTest::qWait(10);
  poll.stop();
  return opened ? texts : QStringList();
}

// The names of paper, as Qt calls them: they are left as the paper is known.
inline QStringList PaperNames() {
  QStringList names;
  for (int id = 0; id <= QPageSize::LastPageSize; ++id)
    names << QPageSize::name(static_cast<QPageSize::PageSizeId>(id));
  return names;
}

// The texts of `texts` that still hold an English word: a run of two or more Latin letters, once
// the `names` (titles, file names, key names, paper names) are taken out. Longer names go first,
// so that a name inside another is not cut out of it.
inline QStringList EnglishLeft(const QStringList& texts, QStringList names) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QStringList left;
  for (const QString& text : texts) {
    QString rest = text;
    for (const QString& name : std::as_const(names))
      if (!name.isEmpty()) rest.remove(name);
    if (word.match(rest).hasMatch()) left << text;
  }
  left.removeDuplicates();
  return left;
}
