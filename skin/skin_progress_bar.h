// A skinned progress bar that shows its own percentage as a caption.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "skin/skin_style.h"

namespace skin {

class SkinProgressBar : public QWidget, public Skinned {
  Q_OBJECT
 public:
  explicit SkinProgressBar(QWidget* parent = nullptr);

  int minimum() const { return min_; }
  int maximum() const { return max_; }
  int position() const { return position_; }
  // The position is kept as set, even outside the range; only the drawing is clamped.
  void setMinimum(int value);
  void setMaximum(int value);
  void setPosition(int value);

  // (position - minimum) * 100 / (maximum - minimum), rounded, then "%"; "0%" when the range
  // is empty.
  QString caption() const;
  // Whether the caption is drawn at all; it is by default.
  bool showCaption() const { return showCaption_; }
  void setShowCaption(bool show);
  // What the bar's tooltip says, asked each time the mouse rests on the bar; an empty text
  // shows no tooltip.
  void setToolTipSource(std::function<QString()> source) { toolTipSource_ = std::move(source); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void StyleChanged() override { update(); }

 private:
  int min_ = 0, max_ = 100, position_ = 0;
  bool showCaption_ = true;
  std::function<QString()> toolTipSource_;
};

}  // namespace skin
