#include "main/window_wiring.h"

#include <QObject>
#include <QPointer>

#include "main/main_window.h"
#include "main/settings_form.h"
#include "main/single_instance.h"

namespace quorbit {

void ConnectSettingsDialog(TForm1* form, TsettingForm* dialog) {
  QPointer<TForm1> window(form);
  dialog->centreOver = form;
  dialog->familyInUse = [window] { return window ? window->SelectedFamily() : OutputFamily::kAvi; };
  dialog->familyChosen = [window](OutputFamily family) {
    if (window) window->SelectFamily(family);
  };
  form->showSettingsDialog = [dialog] { dialog->ShowModal(); };
  QObject::connect(dialog, &QObject::destroyed, form, [window] {
    if (window) window->showSettingsDialog = nullptr;
  });
}

void ConnectSingleInstance(SingleInstance* instance, TForm1* form) {
  QObject::connect(instance, &SingleInstance::filesHandedOver, form,
                   [form](const std::vector<std::string>& given) {
                     form->showNormal();
                     form->raise();
                     form->activateWindow();
                     form->AddGivenFiles(given);
                   });
}

}  // namespace quorbit
