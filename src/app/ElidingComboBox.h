#pragma once

#include <QComboBox>
#include <QVariant>

// A drop-down list that keeps its width whatever its entries: it is as wide as
// `visibleCharacters` characters, shows the chosen entry cut with "…" and the whole text in its
// tooltip; the popup list cuts its entries the same way and shows each whole in the entry's
// tooltip (see AddEntry).
class ElidingComboBox : public QComboBox {
 public:
  ElidingComboBox(int visibleCharacters, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Adds an entry with its whole text as its tooltip.
void AddEntry(QComboBox* list, const QString& text, const QVariant& data = QVariant());

// A tooltip wraps only rich text: a long text, however long, stays on the screen.
QString WrappedTip(const QString& text);
