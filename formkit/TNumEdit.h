#pragma once

#include <QPoint>
#include <string>

#include "platform/widgets/Edit.h"

namespace formkit {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A one-line box for a number. With the focus the user edits plain digits, the locale's decimal
// separator and an optional leading minus, and a key filter keeps the text a number while it is typed;
// without the focus the box paints the value itself with its decimals, thousands separators and
// alignment. The text is the only store of the value. Leaving the box with a value outside
// MinValue..MaxValue (unless both are 0) is refused: OnOutOfRange runs, or the box beeps, and the focus
// stays. Typing stops when the text fills the visible width: the box never scrolls sideways.
class TNumEdit : public widgets::Edit {
public:
    explicit TNumEdit(QWidget* parent = nullptr, const std::string& name = {});

    // Reads the text by the parsing rule; writing sets the text to the value in fixed notation with
    // Decimals decimals (the whole text selected when the box has the focus).
    double Value() const;
    void SetValue(double value);

    int Decimals() const { return FDecimals; }
    void SetDecimals(int decimals);  // 0 to 255; the current value is formatted again
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool show);

    // Read when the box is left; both 0 means no range.
    double MinValue = 0;
    double MaxValue = 0;
    widgets::NotifyEvent OnOutOfRange;

    // What the box shows without the focus: the value with its decimals and, with ShowSeparator, the
    // thousands separators.
    std::string ShownText() const;

    // The number a text stands for: its digits and its first decimal separator, everything else
    // skipped; negative when the text begins with a minus sign and holds something to negate.
    static double ParseValueText(const std::string& text);

    void doEnter(Qt::FocusReason reason) override;
    void doExit() override;
    void filterKeyPress(QChar& key) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyAlignmentStyle();
    void PaintFormattedValue();
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void HandleDecimalSeparator(QChar& key);
    void LimitDecimals(QChar& key);
    void KeepWithinWidth(QChar& key);
    bool ValueInRange() const;
    // The origin offsets of the text inside the contents rectangle, where the edit itself puts its text.
    QPoint GetTextMargins() const;

    std::string Formatted(bool separators) const;
    bool WholeTextSelected() const;
    int Caret() const;
    void Refuse(QChar& key);

    TAlignment FAlignment = TAlignment::taRightJustify;
    int FDecimals = 2;
    bool FShowSeparator = true;
    bool selectOnClick_ = false;  // entered by a mouse click: the click selects the whole text
};

}  // namespace formkit
