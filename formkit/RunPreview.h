#pragma once

namespace report {
class Report;
}

namespace formkit {

class TF_Preview;

// The preview operation of the report forms: shows the report modally in a preview window created for
// this one showing, and releases the window afterwards however the showing ends (a failure of Execute
// goes on to the caller once the release is under way).
void RunPreview(TF_Preview& previewForm, report::Report& report);

}  // namespace formkit
