/*
 * Links a DatasetLink to a dataset by wrapping the dataset's afterOpen and afterScroll handlers in
 * Forwarders. Each Forwarder calls the link's onOpened or onScrolled and then the handler it
 * wrapped. chained walks that chain of wrappers, so linking the same dataset again adds no second
 * forwarder.
 */
#include "platform/widgets/DatasetLink.h"

#include <QPointer>

#include "platform/sql/Dataset.h"

namespace widgets {

namespace {

using Handler = std::function<void(sql::Dataset&)>;

// A forwarder placed in a dataset's handler: tells its link (while the link lives and still shows that
// dataset), then runs the handler it replaced.
struct Forwarder {
    // The QPointer becomes null when the link is destroyed, so a forwarder left in the dataset
    // only passes the call on.
    QPointer<DatasetLink> link;
    Handler previous;
    bool scroll;

    void operator()(sql::Dataset& dataset) const {
        // A link that has since moved to another dataset is not notified by this dataset's old
        // forwarder.
        if (link && link->dataset() == &dataset) {
            const auto& notify = scroll ? link->onScrolled : link->onOpened;
            if (notify)
                notify();
        }
        if (previous)
            previous(dataset);
    }
};

bool chained(const Handler& handler, const DatasetLink* link) {
    // Follows the previous pointers through nested Forwarders; example: with afterOpen =
    // Forwarder{A, Forwarder{B, f}}, looking for B checks A, then B, and returns true. The walk
    // stops with false at the first handler that is not a Forwarder.
    for (const Handler* h = &handler; *h;) {
        const Forwarder* f = h->target<Forwarder>();
        if (!f)
            return false;
        if (f->link == link)
            return true;
        h = &f->previous;
    }
    return false;
}

}  // namespace

DatasetLink::DatasetLink(QObject* parent) : QObject(parent) {}

void DatasetLink::setDataset(sql::Dataset* dataset) {
    dataset_ = dataset;
    if (dataset_)
        install(*dataset_);
}

void DatasetLink::install(sql::Dataset& dataset) {
    // Each handler gets at most one forwarder per link; the current handler becomes the
    // forwarder's previous.
    if (!chained(dataset.afterOpen, this))
        dataset.afterOpen = Forwarder{QPointer<DatasetLink>(this), dataset.afterOpen, false};
    if (!chained(dataset.afterScroll, this))
        dataset.afterScroll = Forwarder{QPointer<DatasetLink>(this), dataset.afterScroll, true};
}

}  // namespace widgets
