/*
 * A masked line edit for dates, with an optional time, whose text is parsed on demand into a
 * TDateTime. setValue formats a value into the mask. When keepsHiddenTime is set on a date-only
 * box, setValue also remembers the exact value and the text it produced, and value returns that
 * value while the text still matches. Otherwise value parses fixed positions. User edits drop the
 * remembered value, every text change fires onChange through guard, and leaving the box throws on
 * a bad date.
 */
#include "platform/widgets/DateEdit.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Guard.h"

namespace widgets {

namespace {

// ok is false when the slice does not parse as an integer.
int number(const QString& text, int from, int length, bool& ok) { return text.mid(from, length).toInt(&ok); }

}  // namespace

DateEdit::DateEdit(QWidget* parent, const std::string& name, bool withTime)
    : QLineEdit(parent), Control(static_cast<QWidget&>(*this)), withTime_(withTime) {
    setName(name);
    setInputMask(withTime ? "99/99/9999 99:99:99;_" : "99/99/9999;_");
    // A date the person types holds that day from midnight.
    connect(this, &QLineEdit::textEdited, this, [this] { hidden_.reset(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

bool DateEdit::isEmpty() const {
    // A single digit anywhere makes the box non-empty; example: "1_/__/____" is not empty, so
    // value() throws for it.
    for (QChar c : QLineEdit::text())
        if (c.isDigit())
            return false;
    return true;
}

core::TDateTime DateEdit::value() const {
    if (isEmpty())
        return 0;
    const QString shown = displayText();
    // The hidden value counts only while the shown text is exactly what setValue showed for it.
    if (hidden_ && shown == hiddenShown_)
        return *hidden_;
    const auto invalid = [&] {
        return core::EConvertError("'" + shown.toStdString() + "' is not a valid " +
                                   (withTime_ ? "date and time" : "date"));
    };
    bool ok = true;
    bool all = true;
    // Fixed offsets in "dd/mm/yyyy hh:nn:ss": day 0, month 3, year 6, hour 11, minute 14, second
    // 17.
    const int day = number(shown, 0, 2, ok);
    all = all && ok;
    const int month = number(shown, 3, 2, ok);
    all = all && ok;
    const int year = number(shown, 6, 4, ok);
    all = all && ok && shown.mid(6, 4).trimmed().size() == 4;
    int hour = 0, minute = 0, second = 0;
    if (withTime_) {
        hour = number(shown, 11, 2, ok);
        all = all && ok;
        minute = number(shown, 14, 2, ok);
        all = all && ok;
        second = number(shown, 17, 2, ok);
        all = all && ok;
    }
    // A remaining '_' placeholder means a field was left incomplete.
    if (!all || shown.contains('_'))
        throw invalid();
    try {
        if (withTime_)
            return core::EncodeDateTime(year, month, day, hour, minute, second);
        return core::EncodeDate(year, month, day);
    } catch (const core::EConvertError&) {
        throw invalid();
    }
}

void DateEdit::setValue(core::TDateTime value) {
    // Written as !(value > 0) so that NaN also empties the box.
    if (!(value > 0)) {
        clear();
        return;
    }
    const std::string format = withTime_ ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy";
    // A date-only box shows just the day part; example: 10.75 shows day 10.
    const core::TDateTime shown = withTime_ ? core::RoundToSecond(value) : std::floor(value);
    QLineEdit::setText(QString::fromStdString(core::FormatDateTime(format, shown)));
    if (keepsHiddenTime_ && !withTime_) {
        // The kept time is rounded to the second, with the date still shown without it.
        hidden_ = core::RoundToSecond(value);
        hiddenShown_ = displayText();
    }
}

void DateEdit::clear() {
    hidden_.reset();
    QLineEdit::setText(QString());
}

std::string DateEdit::text() const { return isEmpty() ? std::string() : displayText().toStdString(); }

std::string DateEdit::shownText() const { return displayText().toStdString(); }

void DateEdit::doExit() {
    // Called only to raise on an invalid date; when it throws, Control::doExit is not reached.
    value();
    Control::doExit();
}

}  // namespace widgets
