#pragma once
// Caption translation of the effects windows from the current language file: ProgramFolder +
// "Lang/" + the system configuration's LangDir (the one given to InitPlugins) + "/lang.ini".
//
// The window's components are its descendant widgets and actions; a widget whose dynamic
// property "linkdeskFrame" is true is a frame placed on the window, whose own components are left
// out unless frames is non-zero. A component's caption is the text of a button, label or action,
// the title of a group box or menu. First every caption found in "TranslationStrings" (ignoring
// case) is replaced by its translation; then every entry of the window's section sets the caption
// of the component of that name (ignoring case), or with "@" the window title of a top-level
// window. A missing file or section changes nothing and shows nothing.
//
// UI thread only. The file is read anew on every call. Throws std::logic_error before
// InitPlugins.

#include <string>

namespace linkdesk {

// window is a QWidget*; the signature is TCaptionsProc's (effects/PluginSetup.h).
void CaptionsProc(void* window, const std::string& section, int frames);

}  // namespace linkdesk
