#pragma once

#include <string>

namespace sql {
class Dataset;
}

namespace report {

// The data link of a report or sub-report: a named reference to a dataset that someone else owns and opens.
// The generator moves the dataset's own cursor, so code that runs during generation (a band event reopening a
// detail query) sees the row being printed.
class Pipeline {
public:
    Pipeline() = default;
    Pipeline(std::string name, sql::Dataset& dataset) : name_(std::move(name)), dataset_(&dataset) {}

    const std::string& name() const { return name_; }
    sql::Dataset* dataset() const { return dataset_; }
    bool bound() const { return dataset_ != nullptr; }

private:
    std::string name_;
    sql::Dataset* dataset_ = nullptr;
};

}  // namespace report
