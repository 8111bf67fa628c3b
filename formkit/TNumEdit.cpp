/*
 * Implements the numeric box, whose text is the only store of the value. filterKeyPress runs a
 * chain of steps in a fixed order, and each step may null the key to swallow it. The later steps
 * act only on a key that is still there. Entering the box shows plain text with no thousands
 * separators and selects all of it. Leaving checks the range. Without the focus, paintEvent draws
 * the formatted value itself instead of the edit's text.
 */
#include "formkit/TNumEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/widgets/Dialogs.h"

namespace formkit {

namespace {

// Characters of the key-press chain that the box lets through besides digits and signs.
constexpr char16_t keyCopy = 3;    // Ctrl+C
constexpr char16_t keyPaste = 22;  // Ctrl+V
constexpr char16_t keyCut = 24;    // Ctrl+X

// The edit's own space between its contents rectangle and the text (Qt's line edit uses 2 pixels).
constexpr int kEditLeftMargin = 2;

// The separator is read from the format settings on every call, so a change to the settings takes
// effect at once.
QChar decimalSeparator() { return QChar(core::formatSettings().decimalSeparator); }

bool isDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

// The pattern has the decimal count in zeros: 2 decimals give "#,0.00" with separators or "0.00"
// without; 0 decimals give "#,0", with no decimal part.
std::string format(double value, int decimals, bool separators) {
    std::string pattern = separators ? "#,0" : "0";
    if (decimals > 0)
        pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    // A negative zero shows as zero.
    return core::FormatFloat(pattern, value == 0 ? 0.0 : value);
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent, const std::string& name) : widgets::Edit(parent, name) {
    // A click must place the caret, not start dragging the selected text: the click then selects all.
    setDragEnabled(false);
    ApplyAlignmentStyle();
}

// ---- value ----

double TNumEdit::ParseValueText(const std::string& text) {
    // Example with a comma separator: "-1.234,5" builds "01234,5". The dots are skipped, and the
    // result is 1234.5, negated to -1234.5. A second separator is dropped, so "1,2,3" reads as
    // 1.23. The leading "0" makes empty text read as 0.
    const char separator = core::formatSettings().decimalSeparator;
    std::string number = "0";
    bool separatorSeen = false;
    bool appended = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            number += c;
            appended = true;
        } else if (c == separator && !separatorSeen) {
            number += c;
            separatorSeen = true;
            appended = true;
        }
    }
    const double value = core::StrToFloat(number);
    // The sign is applied only when something was appended, so a lone "-" reads as 0 and not as
    // negative zero.
    return !text.empty() && text[0] == '-' && appended ? -value : value;
}

double TNumEdit::Value() const {
    const std::string current = text();
    // The name is what the box shows while it is being designed.
    if (!current.empty() && current == name())
        return 0;
    return ParseValueText(current);
}

void TNumEdit::SetValue(double value) {
    // The text is written without thousands separators, the form the user edits: 1234.5 with 2
    // decimals becomes "1234,50" under a comma separator.
    setText(format(value, FDecimals, false));
    if (hasFocus())
        selectAll();
    // Repaints, because an unfocused box draws the formatted value and not the text.
    update();
}

void TNumEdit::SetDecimals(int decimals) {
    // Decimals must be from 0 to 255; any other count throws and leaves the box unchanged.
    if (decimals < 0 || decimals > 255)
        throw core::Exception("Numeric box '" + name() + "': " + std::to_string(decimals) +
                              " decimals is outside 0 to 255");
    FDecimals = decimals;
    // The text is rewritten with the new count; since the text is the store, 3.14 at 0 decimals
    // becomes "3" for good.
    SetValue(Value());
}

void TNumEdit::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    ApplyAlignmentStyle();
    if (hasFocus())
        selectAll();
}

void TNumEdit::SetShowSeparator(bool show) {
    if (show == FShowSeparator)
        return;
    FShowSeparator = show;
    // Only a repaint is needed, because thousands separators appear only in the unfocused
    // painting.
    update();
}

std::string TNumEdit::Formatted(bool separators) const { return format(Value(), FDecimals, separators); }

std::string TNumEdit::ShownText() const { return Formatted(FShowSeparator); }

void TNumEdit::ApplyAlignmentStyle() {
    // Any alignment other than left or center right-aligns the text.
    Qt::Alignment horizontal = Qt::AlignRight;
    if (FAlignment == TAlignment::taLeftJustify)
        horizontal = Qt::AlignLeft;
    else if (FAlignment == TAlignment::taCenter)
        horizontal = Qt::AlignHCenter;
    // This alignment applies to the edit's own text while it has the focus; the unfocused painting
    // computes its own position.
    setAlignment(horizontal | Qt::AlignVCenter);
    update();
}

// ---- focus ----

void TNumEdit::doEnter(Qt::FocusReason reason) {
    // Entry switches to the plain form, so the user never edits thousands separators.
    setText(Formatted(false));
    selectOnClick_ = reason == Qt::MouseFocusReason;
    widgets::Edit::doEnter(reason);
    // The whole text is selected after the base entry handling.
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    // Only the first press after a mouse entry counts. The base press places the caret and clears
    // the selection, and selectAll then restores the full selection.
    const bool selectAllAfterwards = selectOnClick_ && event->button() == Qt::LeftButton;
    selectOnClick_ = false;
    widgets::Edit::mousePressEvent(event);
    if (selectAllAfterwards)
        selectAll();
}

bool TNumEdit::ValueInRange() const {
    // Both limits at 0 mean there is no range; otherwise the bounds are inclusive, so 0..10
    // accepts both 0 and 10.
    if (MinValue == 0 && MaxValue == 0)
        return true;
    const double value = Value();
    return MinValue <= value && value <= MaxValue;
}

void TNumEdit::doExit() {
    // The base exit runs only for a value in range.
    if (ValueInRange()) {
        update();
        widgets::Edit::doExit();
        return;
    }
    // Out of range, the base exit is skipped: the handler runs or the box beeps, then the text is
    // selected and the focus is taken back.
    if (OnOutOfRange)
        OnOutOfRange(*this);
    else
        widgets::dialogs().beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

// ---- key filter ----

bool TNumEdit::WholeTextSelected() const { return selectedText().length() == QLineEdit::text().length(); }

// With a selection, the caret counts as its start.
int TNumEdit::Caret() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TNumEdit::Refuse(QChar& key) {
    // A null key means the key is swallowed; the following steps of the chain test for it.
    key = QChar();
    widgets::dialogs().beep();
}

// The order matters: FilterKey first turns ',' and '.' into the locale's separator, so the
// separator step sees a single character.
void TNumEdit::filterKeyPress(QChar& key) {
    if (!key.isNull())
        FilterKey(key);
    if (key == QChar('-'))
        ToggleSign(key);
    if (!key.isNull() && key == decimalSeparator())
        HandleDecimalSeparator(key);
    if (!key.isNull())
        LimitDecimals(key);
    if (!key.isNull())
        KeepWithinWidth(key);
}

void TNumEdit::FilterKey(QChar& key) {
    if (key == QChar(',') || key == QChar('.'))
        key = decimalSeparator();
    const char16_t c = key.unicode();
    // Only Ctrl+C, Ctrl+V, Ctrl+X, Backspace, a comma, a minus, a dot and digits pass; any other
    // key is refused with a beep.
    const bool accepted = c == keyCopy || c == widgets::keyBackspace || c == keyPaste || c == keyCut || c == u',' ||
                          c == u'-' || c == u'.' || isDigit(key);
    if (!accepted) {
        Refuse(key);
        return;
    }
    // Nothing may be typed in front of the sign.
    if (c != u'-' && !hasSelectedText() && cursorPosition() == 0 && Value() < 0) {
        Refuse(key);
        return;
    }
    // With 0 decimals, the separator is refused.
    if (key == decimalSeparator() && FDecimals == 0)
        Refuse(key);
}

void TNumEdit::ToggleSign(QChar& key) {
    if (WholeTextSelected())
        return;  // the minus sign replaces the text
    const double value = Value();
    const int caret = Caret();
    QString current = QLineEdit::text();
    // Example: "12" with the caret at 1 becomes "-12" with the caret at 2. A negative text loses
    // its first character, the '-'. A zero value is left as it is. Empty text counts as wholly
    // selected, so a '-' typed into an empty box goes through.
    if (value > 0) {
        setText(QStringLiteral("-") + current);
        setCursorPosition(caret + 1);
    } else if (value < 0) {
        current.remove(0, 1);
        setText(current);
        setCursorPosition(std::max(caret - 1, 0));
    }
    // The sign was edited directly, so the key itself is swallowed.
    key = QChar();
}

void TNumEdit::HandleDecimalSeparator(QChar& key) {
    const QString current = QLineEdit::text();
    const bool whole = WholeTextSelected();
    const int separatorAt = current.indexOf(decimalSeparator());
    // With a separator already present, the caret jumps past it: "12,5" with the caret at 1 moves
    // the caret to 3.
    if (separatorAt >= 0 && !whole) {
        setCursorPosition(separatorAt + 1);
        key = QChar();
        return;
    }
    const int caret = Caret();
    // Example: "12345" with 2 decimals and the caret at 1 becomes "123", so typing the separator
    // gives "1,23".
    if (!whole && caret + FDecimals < current.length()) {
        // Only Decimals digits may follow the separator about to be typed.
        setText(current.left(caret + FDecimals));
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitDecimals(QChar& key) {
    const QString current = QLineEdit::text();
    const int separatorAt = current.indexOf(decimalSeparator());
    // Without a separator, or with a selection that the key replaces, there is no limit to apply.
    if (separatorAt < 0 || hasSelectedText())
        return;
    const int caret = cursorPosition();
    // Example: "1,23" at 2 decimals has a full decimal part (3 - 1 - 1 = 2); a caret at 0 or 1 is
    // in the integer part and passes.
    if (caret <= separatorAt || current.length() - separatorAt - 1 < FDecimals)
        return;
    const char16_t c = key.unicode();
    // Example: "1,23" with the caret at 2 and '9' typed: the text becomes "1,2", and the insert
    // gives "1,92".
    if (caret < current.length()) {
        // A digit typed inside a full decimal part pushes the last one out; editing keys only edit.
        if (isDigit(key) || c == keyPaste) {
            setText(current.left(current.length() - 1));
            setCursorPosition(caret);
        }
    } else if (c != widgets::keyBackspace) {
        Refuse(key);
    }
}

void TNumEdit::KeepWithinWidth(QChar& key) {
    // Only keys that add a character are measured.
    if (!isDigit(key) && key != QChar('-') && key != decimalSeparator())
        return;
    // The text is built as it would be after the key replaces the selection or is inserted.
    QString after = QLineEdit::text();
    if (hasSelectedText())
        after.replace(selectionStart(), selectedText().length(), key);
    else
        after.insert(cursorPosition(), key);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // The caret takes one pixel after the text.
    const int room = contents.width() - 2 * kEditLeftMargin - 1;
    if (fontMetrics().horizontalAdvance(after) > room)
        key = QChar();
}

// ---- painting ----

void TNumEdit::paintEvent(QPaintEvent* event) {
    // With the focus, the base edit paints its editable text.
    if (hasFocus()) {
        widgets::Edit::paintEvent(event);
        return;
    }
    PaintFormattedValue();
}

QPoint TNumEdit::GetTextMargins() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // Vertically where the edit itself places its text, so the value does not move when the box is entered.
    return {kEditLeftMargin, (contents.height() - fontMetrics().height() + 1) / 2};
}

void TNumEdit::PaintFormattedValue() {
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The frame is drawn by the style, just as the edit draws it.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect rect =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    std::string shown;
    try {
        shown = ShownText();
    } catch (const core::EConvertError&) {
        shown = text();  // digits beyond any number: show them as they stand rather than fail every paint
    }
    const QString value = QString::fromStdString(shown);
    const QPoint margins = GetTextMargins();
    const int width = fontMetrics().horizontalAdvance(value);
    int x = rect.x() + margins.x();
    // Example: a rectangle at x 2 that is 100 wide, a text 30 wide and a margin of 2 give x = 2 +
    // 100 - 30 - 2 - 1 = 69. Centering ignores the margin.
    if (FAlignment == TAlignment::taRightJustify)
        x = rect.x() + rect.width() - width - margins.x() - 1;
    else if (FAlignment == TAlignment::taCenter)
        x = rect.x() + (rect.width() - width) / 2;
    painter.setClipRect(rect);
    // The base paint did not run, so the background is filled before the text is drawn.
    painter.fillRect(rect, palette().color(QPalette::Base));
    painter.setFont(font());
    // A disabled box uses the disabled text color.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QPoint(x, rect.y() + margins.y() + fontMetrics().ascent()), value);
}

}  // namespace formkit
