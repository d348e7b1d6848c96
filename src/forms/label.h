#pragma once
#include "forms/button.h"
#include "forms/control.h"

namespace tav::forms {

class Label : public Control {
public:
    explicit Label(std::string name) : Control(ControlKind::Label, std::move(name)) { TabStop = false; }
    bool AutoSize = true;
    ContentAlignment TextAlign = ContentAlignment::TopLeft;
};

}  // namespace tav::forms
