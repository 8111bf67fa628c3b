#pragma once

#include <QObject>
#include <functional>

namespace sql {
class Dataset;
}

namespace widgets {

// Follows a dataset for a widget that shows it: told when the dataset opens and when its cursor moves.
// It chains itself in front of the dataset's afterOpen and afterScroll handlers (which keep running,
// after it), so assign those handlers before linking. A link that dies leaves a harmless forwarder.
// The dataset must outlive the link's use of it, or be unlinked (setDataset(nullptr)) first.
class DatasetLink : public QObject {
    Q_OBJECT
public:
    explicit DatasetLink(QObject* parent = nullptr);

    void setDataset(sql::Dataset* dataset);
    sql::Dataset* dataset() const { return dataset_; }

    std::function<void()> onOpened;
    std::function<void()> onScrolled;

private:
    void install(sql::Dataset& dataset);
    sql::Dataset* dataset_ = nullptr;
};

}  // namespace widgets
