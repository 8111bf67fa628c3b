#pragma once

#include <QObject>
#include <memory>
#include <unordered_set>

class QTranslator;

namespace widgets {

// Keeps a translator installed in Qt's application while a form of this library is shown, so that Qt's
// own texts in the library's windows (edit menus, calendars, standard buttons) come from it, and takes it
// out again when the last of them hides: the host's windows keep their texts the rest of the time.
class TranslatorWhileShown : public QObject {
public:
    explicit TranslatorWhileShown(std::unique_ptr<QTranslator> translator);
    ~TranslatorWhileShown() override;
    TranslatorWhileShown(const TranslatorWhileShown&) = delete;
    TranslatorWhileShown& operator=(const TranslatorWhileShown&) = delete;

    bool installed() const { return installed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formShown(QObject* form);
    void formGone(QObject* form);

    std::unique_ptr<QTranslator> translator_;
    std::unordered_set<QObject*> shown_;
    bool installed_ = false;
};

}  // namespace widgets
