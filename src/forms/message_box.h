#pragma once
#include <string>

#include "forms/platform.h"

namespace tav::forms {

class Form;

// Shows a system message box. `owner` may be null: the box then has no
// owner window, yet it still takes the activation while it is open.
inline DialogResult ShowMessageBox(Platform& platform, Form* owner, const std::string& text, const std::string& caption,
                                   MessageBoxButtons buttons, MessageBoxIcon icon) {
    DispatchScope scope(platform);
    return platform.ShowMessageBox(owner, text, caption, buttons, icon);
}

}  // namespace tav::forms
