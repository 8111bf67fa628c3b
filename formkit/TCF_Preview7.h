#pragma once

#include "formkit/TF_Preview.h"

namespace formkit {

// The second plug-in's build of the preview window: the same window under its own form and class names
// (translation tables and captions key on them), with its own design size.
class TCF_Preview7 : public TF_Preview {
public:
    explicit TCF_Preview7(QWidget* owner = nullptr);
};

// Set by Application::createForm while a preview window of the second plug-in lives.
extern TCF_Preview7* CF_Preview7;

}  // namespace formkit
