// What a screen reader learns of the skinned controls that Qt has no fitting interface for:
// the frames as windows or dialogs, the progress bar and the spin edit with their values, the
// drop-down lists by their captions.
#pragma once

class QObject;
class QString;

namespace skin {

// Installs the factory that gives SkinFrame, SkinProgressBar, SkinSpinEdit and SkinComboBox
// their accessible interfaces. Safe to call more than once; the skinned controls call it when they
// are made.
void InstallAccessibleFactory();

}  // namespace skin
