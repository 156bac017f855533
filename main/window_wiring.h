// Where the main window meets the program's other parts: the settings dialog, later starts
// that hand their files over, and the desktop session that hears of its batches.
#pragma once

#include <functional>

class QWidget;

namespace quorbit {

class DesktopSession;
class SingleInstance;
class TForm1;
class TsettingForm;

// Makes dialog form's settings dialog for as long as both live: "Advanced..." shows it
// modally, centred over the form, on the family checked there and the form's profiles; OK
// checks the family chosen in the form; the dialog's boxes join the form's queue of boxes.
// Either may go first: the form forgets a dialog that is destroyed, and the dialog asks
// nothing of a form that is gone.
void ConnectSettingsDialog(TForm1* form, TsettingForm* dialog);

// The settings dialog that make builds, wired to form as above: built once the form's first
// paint is done, or at the first "Advanced..." if that comes sooner; once either way. make's
// caller owns the dialog, and lets it go before the form.
void ConnectSettingsDialogAfterFirstPaint(TForm1* form, std::function<TsettingForm*()> make);

// Runs then from the event loop once window's first paint is over (it has been drawn
// for the user), once.
void AfterFirstPaint(QWidget* window, std::function<void()> then);

// Whether a window hidden and shown again comes back where it was. Not on Wayland: there the
// compositor places a window anew each time it is shown, and the program cannot say where.
bool HiddenWindowKeepsItsPlace();

// A later start's files join form's list as if chosen with Add, and the window is raised.
void ConnectSingleInstance(SingleInstance* instance, TForm1* form);

// What the desktop hears of form's batches: the inhibitor, the launcher's progress, and at the
// end, with the window in the background, a request for attention and a notification whose
// actions raise the window or open the output folder through the window's opener.
void ConnectDesktopSession(DesktopSession* desktop, TForm1* form);

}  // namespace quorbit
