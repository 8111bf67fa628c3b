#pragma once

namespace widgets {

// Shows the hourglass while it lives; the previous cursor comes back on every exit path.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace widgets
