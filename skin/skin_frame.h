// A frameless window drawn by its skin: a title bar with an icon, the caption, the
// system-menu, minimize and close buttons, and the client area below it.
#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "skin/skin_style.h"

namespace skin {

class SkinTitleBar;

class SkinFrame : public QWidget, public Skinned {
  Q_OBJECT
 public:
  static constexpr int kTitleBarHeight = 25;
  enum class TitleButtons { kAll, kCloseOnly };

  explicit SkinFrame(QWidget* parent = nullptr, TitleButtons buttons = TitleButtons::kAll);

  // The whole window is width by height; the title bar takes its top rows.
  void setClientSize(int width, int height);
  // The area below the title bar, where the window's controls go.
  QWidget* clientArea() const { return client_; }
  QWidget* titleBar() const;

  // The mouse was pressed at globalPress (screen coordinates) on a place the window is dragged
  // by. Once the pointer, the button still held, has gone the desktop's drag distance from
  // there, the window manager is asked to move the window, and where it does not, the window
  // follows the mouse itself until the button is released. A click moves nothing.
  void BeginMove(const QPoint& globalPress);
  // The window is following the mouse by itself.
  bool isMovingItself() const { return move_ == Move::kFollowing; }

  // Whether a screen reader is told this window is a dialog rather than a main window.
  bool isDialog() const { return dialog_; }
  void setDialog(bool dialog) { dialog_ = dialog; }

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void StyleChanged() override;

 private:
  // How far a drag from the title bar or a free area has got: pressed but not yet past the
  // drag distance, handed to the window manager, or followed by the window itself.
  enum class Move { kNone, kPressed, kAsked, kFollowing };

  void Relayout();
  void StartMove(const QPoint& global);
  void EndMove();

  SkinTitleBar* titleBar_;
  QWidget* client_;
  Move move_ = Move::kNone;
  bool dialog_ = false;
  QPoint moveAnchor_, moveOrigin_, askedAt_;
};

// The window's emblem, drawn rather than loaded: a film strip with a play mark, size by size
// device-independent pixels drawn for a screen of the given device-pixel ratio.
QPixmap WindowEmblem(int size, const StyleColors& colors, qreal devicePixelRatio = 1.0);

}  // namespace skin
