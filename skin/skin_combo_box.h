// A pick-only drop-down list: the user chooses one of its entries and cannot type.
#pragma once

#include <QComboBox>

#include "skin/skin_style.h"

namespace skin {

// Only the user's own pick emits activated(); selecting an entry from code does not, which is
// what the windows rely on to tell the two apart.
class SkinComboBox : public QComboBox, public Skinned {
  Q_OBJECT
 public:
  explicit SkinComboBox(QWidget* parent = nullptr);

  // The chosen entry as the field shows it: whole when it fits, else cut at a letter's end
  // and closed with "…".
  QString displayedText() const;
  // Where the chosen entry is drawn, left of the drop-down button.
  QRect textArea() const;
  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void StyleChanged() override;

 private:
  // Gives the drop-down list the look, unless it has it.
  void StylePopup();
  bool popupStyled_ = false;
};

}  // namespace skin
