// The skinned controls the windows are built from: panel, buttons, radio buttons, check
// boxes, edit and list view. Each paints itself in its look (UIStyle).
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWidget>

#include "skin/skin_style.h"

namespace skin {

// The state a button, radio button or check box is drawn in; each has a look of its own.
struct ControlLook {
  bool enabled, hover, pressed, focus;
};
// A disabled control shows none of the other states.
ControlLook LookOf(const QAbstractButton* button);

// A plain area in the form colour. Reports every mouse press on its free area, so a window
// can be dragged from it.
class SkinPanel : public QWidget, public Skinned {
  Q_OBJECT
 public:
  explicit SkinPanel(QWidget* parent = nullptr);
  // Where on the screen the last mouse press on the panel was.
  QPoint pressPosition() const { return pressPosition_; }

 signals:
  void mouseDown(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void StyleChanged() override { update(); }

 private:
  QPoint pressPosition_;
};

// A caption on the form: its text takes the look's font colour.
class SkinLabel : public QLabel, public Skinned {
  Q_OBJECT
 public:
  explicit SkinLabel(const QString& text = QString(), QWidget* parent = nullptr);

 protected:
  void StyleChanged() override;
};

// A push button with a gradient face and a bordered outline.
class SkinButton : public QPushButton, public Skinned {
  Q_OBJECT
 public:
  explicit SkinButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void StyleChanged() override { update(); }
};

// A flat button showing only its underlined caption, like a link. It takes the focus like any
// button, shows it by a dotted rectangle round its caption, and Return or Space presses it.
class SkinLinkButton : public QPushButton, public Skinned {
  Q_OBJECT
 public:
  explicit SkinLinkButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void StyleChanged() override { update(); }
};

// A decorative square button carrying a drawn emblem.
class SkinImageButton : public QPushButton, public Skinned {
  Q_OBJECT
 public:
  explicit SkinImageButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void StyleChanged() override { update(); }
};

class SkinRadioButton : public QRadioButton, public Skinned {
  Q_OBJECT
 public:
  explicit SkinRadioButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void StyleChanged() override { update(); }
};

class SkinCheckBox : public QCheckBox, public Skinned {
  Q_OBJECT
 public:
  explicit SkinCheckBox(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  void StyleChanged() override { update(); }
};

// A one-line edit with a flat outline.
class SkinEdit : public QLineEdit, public Skinned {
  Q_OBJECT
 public:
  explicit SkinEdit(QWidget* parent = nullptr);

 protected:
  void StyleChanged() override;
};

// A report-style list: rows with columns, a header, whole-row selection, one row at a time.
// With the keyboard focus it is framed in the look's highlight, empty or not.
class SkinListView : public QTreeWidget, public Skinned {
  Q_OBJECT
 public:
  // The largest a row's picture is kept and shown.
  static constexpr int kThumbnailWidth = 160, kThumbnailHeight = 120;

  explicit SkinListView(QWidget* parent = nullptr);
  ~SkinListView() override;

  // Gives the row a picture that shows while the mouse rests on the row. It shows scaled down
  // to fit kThumbnailWidth by kThumbnailHeight (never enlarged) and is kept, compressed, with
  // as many of its pixels as the list's screen shows there: twice as many each way on a
  // screen of ratio 2, where the picture has them. A null image removes it.
  void setRowThumbnail(QTreeWidgetItem* item, const QImage& picture);
  // The row's picture as it is shown, with the device-pixel ratio it was kept for; null when
  // it has none.
  QImage rowThumbnail(const QTreeWidgetItem* item) const;
  // The small window that shows a row's picture (hidden while none is shown).
  QLabel* thumbnailTip() const { return tip_; }

 protected:
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;
  void StyleChanged() override;

 private:
  void HideTip();

  QLabel* tip_;
  // The look's style sheet; set on the list once it is polished (see event()).
  QString sheet_;
  QWidget* focusFrame_;
  const QTreeWidgetItem* tipItem_ = nullptr;
};

}  // namespace skin
