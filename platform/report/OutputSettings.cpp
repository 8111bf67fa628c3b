/*
 * Works out the paths a print writes: an explicit output name as it was given, otherwise a default
 * name joined to the documents folder.
 */
#include "platform/report/OutputSettings.h"

namespace report {

namespace {

// Joins with exactly one slash: "docs" and "docs/" both give "docs/Report.pdf"; an empty folder
// leaves the bare name.
std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string OutputSettings::resolvedFileName(const std::string& documentsFolder) const {
    if (!outputFileName_.empty())
        return outputFileName_;
    // Only ArchiveFile takes the archive name; every other device, Screen and Printer included,
    // gets the PDF name.
    return inFolder(documentsFolder, device_ == Device::ArchiveFile ? kDefaultArchiveName : kDefaultPdfName);
}

std::string OutputSettings::defaultPdfPath(const std::string& documentsFolder) {
    return inFolder(documentsFolder, kDefaultPdfName);
}

}  // namespace report
