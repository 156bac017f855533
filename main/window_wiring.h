// Where the main window meets the program's other parts: the settings dialog, and later
// starts that hand their files over.
#pragma once

namespace quorbit {

class DesktopSession;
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

// What the desktop hears of form's batches: the inhibitor, the launcher's progress, and at the
// end, with the window in the background, a request for attention and a notification whose
// actions raise the window or open the output folder through the window's opener.
void ConnectDesktopSession(DesktopSession* desktop, TForm1* form);

}  // namespace quorbit
