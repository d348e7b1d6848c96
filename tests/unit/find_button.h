#pragma once
// A button as a user finds it: by the text it shows, on the page whose tab
// reads `page` when one is given.
#include <string>

#include "forms/control.h"

namespace tav_test {

inline tav::forms::Control* FindButton(tav::forms::Control& root, const std::string& text, const std::string& page = "",
                                       bool onPage = false) {
    onPage = onPage || page.empty() || (root.Kind() == tav::forms::ControlKind::TabPage && root.Text() == page);
    if (onPage && root.Kind() == tav::forms::ControlKind::Button && root.Text() == text) return &root;
    for (const auto& child : root.Controls())
        if (tav::forms::Control* found = FindButton(*child, text, page, onPage)) return found;
    return nullptr;
}

}  // namespace tav_test
