#include "skin/skin_accessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include "skin/skin_combo_box.h"

#include "skin/skin_frame.h"
#include "skin/skin_progress_bar.h"
#include "skin/skin_spin_edit.h"

namespace skin {

namespace {

// A frame is a top-level widget of its own drawing; without this a screen reader meets a
// plain "filler" where the window or the dialog is. Its name is its title.
class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(SkinFrame* frame) : QAccessibleWidget(frame, QAccessible::Window) {}
  // Asked each time: the interface may be made while the window is built, before it is
  // known to be a dialog.
  QAccessible::Role role() const override {
    return static_cast<SkinFrame*>(widget())->isDialog() ? QAccessible::Dialog
                                                         : QAccessible::Window;
  }
};

// The bar's position within its range, and its caption as the value's text.
class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ProgressBarAccessible(SkinProgressBar* bar)
      : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return bar()->caption();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  QVariant currentValue() const override { return bar()->position(); }
  void setCurrentValue(const QVariant&) override {}  // the batch moves it, never the user
  QVariant maximumValue() const override { return bar()->maximum(); }
  QVariant minimumValue() const override { return bar()->minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  SkinProgressBar* bar() const { return static_cast<SkinProgressBar*>(widget()); }
};

// A spin edit is read as a spin box: its number, the range its three characters allow, and
// steps of one, as its up and down keys take.
class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SpinEditAccessible(SkinSpinEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return edit()->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    return s;
  }
  QVariant currentValue() const override { return edit()->value(); }
  void setCurrentValue(const QVariant& value) override {
    if (edit()->isEnabled()) edit()->setText(QString::number(value.toInt()));
  }
  QVariant maximumValue() const override { return 999; }
  QVariant minimumValue() const override { return -99; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  SkinSpinEdit* edit() const { return static_cast<SkinSpinEdit*>(widget()); }
};

// A pick-only list named by its caption (Qt's own interface names a list by its entry on this
// system, so that two lists with like entries cannot be told apart); its entry is its value,
// and its one child is the list of entries, as in Qt's.
class ComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit ComboBoxAccessible(SkinComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return box()->currentText();
    if (t == QAccessible::Name && box()->accessibleName().isEmpty()) return box()->currentText();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return box()->view() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view())
                                       : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == box()->view() ? 0 : -1;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view() && box()->view()->isVisible();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList(QAccessibleActionInterface::showMenuAction()) +
           QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == QAccessibleActionInterface::showMenuAction() ||
        action == QAccessibleActionInterface::pressAction()) {
      if (box()->view() && box()->view()->isVisible())
        box()->hidePopup();
      else
        box()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  SkinComboBox* box() const { return static_cast<SkinComboBox*>(widget()); }
};

QAccessibleInterface* SkinFactory(const QString&, QObject* object) {
  if (auto* box = qobject_cast<SkinComboBox*>(object)) return new ComboBoxAccessible(box);
  if (auto* frame = qobject_cast<SkinFrame*>(object)) return new FrameAccessible(frame);
  if (auto* bar = qobject_cast<SkinProgressBar*>(object)) return new ProgressBarAccessible(bar);
  if (auto* edit = qobject_cast<SkinSpinEdit*>(object)) return new SpinEditAccessible(edit);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(SkinFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace skin
