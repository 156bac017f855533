// Where the main window meets the program's other parts: the settings dialog, and later
// starts that hand their files over.
#pragma once

namespace quorbit {

class SingleInstance;
class TForm1;
class TsettingForm;

// Makes dialog form's settings dialog for as long as both live: "Advanced..." shows it
// modally, centred over the form, on the family checked there and the form's profiles; OK
// checks the family chosen in the form. Either may go first: the form forgets a dialog that
// is destroyed, and the dialog asks nothing of a form that is gone.
void ConnectSettingsDialog(TForm1* form, TsettingForm* dialog);

// A later start's files join form's list as if chosen with Add, and the window is raised.
void ConnectSingleInstance(SingleInstance* instance, TForm1* form);

}  // namespace quorbit
