/*
 * Fixes the list's width by a character count instead of its entries, and makes up for the cut
 * texts with tooltips. Painting shortens only what is drawn, so the stored entries stay whole.
 * Both the closed field and the popup entries get their tips through WrappedTip.
 */
#include "app/ElidingComboBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextDocument>

ElidingComboBox::ElidingComboBox(int visibleCharacters, QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(visibleCharacters);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  view()->setTextElideMode(Qt::ElideRight);
  view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Index -1, no selection, clears the tip so that the last entry's text does not linger.
  connect(this, &QComboBox::currentIndexChanged, this,
          [this](int index) { setToolTip(index < 0 ? QString() : WrappedTip(currentText())); });
}

void ElidingComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // Only the style option's copy is cut; currentText() still returns the full entry.
  option.currentText =
      fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void AddEntry(QComboBox* list, const QString& text, const QVariant& data) {
  list->addItem(text, data);
  // addItem appends, so the new entry is at count() - 1.
  list->setItemData(list->count() - 1, WrappedTip(text), Qt::ToolTipRole);
}

QString WrappedTip(const QString& text) {
  // The conversion escapes characters such as '<', so an entry is never read as markup, and normal
  // white space lets the lines wrap.
  return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
