/*
 * Holds one table's state behind accessors that return a Status, and passes the larger jobs
 * (demonstration data, file import, workbook build) to free functions that work on this same
 * object. The constructor fills the four list pointers through ClearTable, and the other methods
 * dereference them unchecked, so they have to be non-null whenever a call ends. Clients receive
 * the lists themselves as shared pointers, while texts are copied in and out through Put and Get.
 * Progress subscribers are kept apart from the contents: clearing, swapping or copying a table
 * leaves them where they are.
 */
#include "performance_table.h"

#include <utility>
#include <vector>

#include "demo_table.h"
#include "guarded.h"
#include "local_clock.h"
#include "table_file_import.h"
#include "textconv/text_conversions.h"
#include "workbook_build.h"

namespace sheetwright {

namespace {

// The current local date and time in the general date form ("12/10/2026
// 5:45:22 AM").
std::string GeneralDateNow() {
    // In this pattern m is the month and nn the minutes, so the two cannot be interchanged.
    return textconv::PatternText(LocalNow(), "m/d/yyyy h:nn:ss AMPM");
}

// Copying a string may allocate and throw, so the assignment runs inside Guarded, as it does in
// Get.
Status Put(std::string& field, const std::string& value) {
    return Guarded([&] {
        field = value;
        return Status{};
    });
}

Status Get(const std::string& field, std::string& result) {
    return Guarded([&] {
        result = field;
        return Status{};
    });
}

}  // namespace

PerformanceTable::PerformanceTable() {
    ClearTable();
    // Stamped once, at construction; ClearTable leaves it alone, so a cleared table keeps its date
    // until put_CreationDate or TakeTexts replaces it.
    creationDate_ = GeneralDateNow();
    classificationBanner_ = kDefaultClassificationBanner;
    producer_ = kDefaultProducer;
}

PerformanceTable::~PerformanceTable() {
    ReleaseLists();
}

// Drops only this table's references: a list that a client got earlier lives on until the client
// lets go. The pointers are null afterwards, so the caller must refill them at once or be the
// destructor.
void PerformanceTable::ReleaseLists() {
    outputs_.reset();
    fixedInputs_.reset();
    varyingInputs_.reset();
    calculatedValues_.reset();
}

void PerformanceTable::ClearTable() {
    // Every new list is made before any old one goes, so that running out
    // of memory half-way leaves the table whole.
    auto outputs = std::make_shared<TableOutputCollection>();
    auto fixedInputs = std::make_shared<TableInputCollection>();
    auto varyingInputs = std::make_shared<TableInputCollection>();
    auto calculatedValues = std::make_shared<ValueList>();
    // From here on there are only resets and pointer moves, which allocate nothing, so the null
    // pointers never outlast this call.
    ReleaseLists();
    outputs_ = std::move(outputs);
    fixedInputs_ = std::move(fixedInputs);
    varyingInputs_ = std::move(varyingInputs);
    calculatedValues_ = std::move(calculatedValues);
}

// Exchanges pointers, not elements, so a client holding a list from one table now holds the
// other's. The creation date, banner, consumer and producer stay put.
void PerformanceTable::SwapContents(PerformanceTable& other) noexcept {
    outputs_.swap(other.outputs_);
    fixedInputs_.swap(other.fixedInputs_);
    varyingInputs_.swap(other.varyingInputs_);
    calculatedValues_.swap(other.calculatedValues_);
    caption_.swap(other.caption_);
    comments_.swap(other.comments_);
    tertiaryCaption_.swap(other.tertiaryCaption_);
    secondaryCaption_.swap(other.secondaryCaption_);
}

// The three collections are appended to, whereas the results are replaced, so a copy that already
// had inputs or outputs would end up with both sets. A throw half-way leaves copy partly filled
// and this table unchanged.
void PerformanceTable::CopyContentsTo(PerformanceTable& copy) const {
    copy.caption_ = caption_;
    copy.secondaryCaption_ = secondaryCaption_;
    copy.tertiaryCaption_ = tertiaryCaption_;
    copy.comments_ = comments_;
    copy.creationDate_ = creationDate_;
    copy.classificationBanner_ = classificationBanner_;
    copy.consumer_ = consumer_;
    copy.producer_ = producer_;
    copy.outputs_->AppendCopiesOf(*outputs_);
    copy.fixedInputs_->AppendCopiesOf(*fixedInputs_);
    copy.varyingInputs_->AppendCopiesOf(*varyingInputs_);
    *copy.calculatedValues_ = *calculatedValues_;
}

// The tertiary caption comes before the secondary one, and all five parameters share a type, so
// exchanged arguments would compile unnoticed.
void PerformanceTable::TakeTexts(std::string&& caption, std::string&& creationDate,
                                 std::string&& comments, std::string&& tertiaryCaption,
                                 std::string&& secondaryCaption) noexcept {
    caption_ = std::move(caption);
    creationDate_ = std::move(creationDate);
    comments_ = std::move(comments);
    tertiaryCaption_ = std::move(tertiaryCaption);
    secondaryCaption_ = std::move(secondaryCaption);
}

// Converting to the interface pointer shares ownership without allocating, so no Guarded is needed
// here or in the other list getters.
Status PerformanceTable::get_VaryingInputs(std::shared_ptr<CTableInputCollection>& result) const {
    result = varyingInputs_;
    return {};
}

Status PerformanceTable::get_FixedInputs(std::shared_ptr<CTableInputCollection>& result) const {
    result = fixedInputs_;
    return {};
}

Status PerformanceTable::get_Outputs(std::shared_ptr<CTableOutputCollection>& result) const {
    result = outputs_;
    return {};
}

Status PerformanceTable::put_Caption(const std::string& vData) { return Put(caption_, vData); }
Status PerformanceTable::get_Caption(std::string& result) const { return Get(caption_, result); }
Status PerformanceTable::put_Comments(const std::string& vData) { return Put(comments_, vData); }
Status PerformanceTable::get_Comments(std::string& result) const { return Get(comments_, result); }
Status PerformanceTable::put_TertiaryCaption(const std::string& vData) {
    return Put(tertiaryCaption_, vData);
}
Status PerformanceTable::get_TertiaryCaption(std::string& result) const {
    return Get(tertiaryCaption_, result);
}
Status PerformanceTable::put_SecondaryCaption(const std::string& vData) {
    return Put(secondaryCaption_, vData);
}
Status PerformanceTable::get_SecondaryCaption(std::string& result) const {
    return Get(secondaryCaption_, result);
}
Status PerformanceTable::get_CreationDate(std::string& result) const {
    return Get(creationDate_, result);
}
Status PerformanceTable::put_CreationDate(const std::string& vNewValue) {
    return Put(creationDate_, vNewValue);
}
Status PerformanceTable::get_ClassificationBanner(std::string& result) const {
    return Get(classificationBanner_, result);
}
Status PerformanceTable::put_ClassificationBanner(const std::string& vNewValue) {
    return Put(classificationBanner_, vNewValue);
}
Status PerformanceTable::get_Consumer(std::string& result) const { return Get(consumer_, result); }
Status PerformanceTable::put_Consumer(const std::string& vNewValue) {
    return Put(consumer_, vNewValue);
}
Status PerformanceTable::get_Producer(std::string& result) const { return Get(producer_, result); }
Status PerformanceTable::put_Producer(const std::string& vNewValue) {
    return Put(producer_, vNewValue);
}

// Hands out the live list: what a client changes in it changes this table's results.
Status PerformanceTable::get_CalculatedValues(std::shared_ptr<ValueList>& result) const {
    result = calculatedValues_;
    return {};
}

Status PerformanceTable::OutputColumnsPerWorksheet(std::int32_t& result) const {
    std::int32_t columns = 1;
    // Positions count from 1, and input 1 is left out because TotalCellCount multiplies it in
    // separately. Value counts of 5, 3 and 4 give 3 x 4 = 12; with one varying input or none the
    // result stays 1.
    for (std::int32_t j = 2; j <= varyingInputs_->Size(); ++j) {
        // The builtin stores the wrapped product even when it reports overflow, so the method
        // returns at once and leaves result untouched.
        if (__builtin_mul_overflow(columns, varyingInputs_->At(j).Values().Count(), &columns)) {
            return ErrorStatus(ErrorNumber::kOverflow);
        }
    }
    result = columns;
    return {};
}

Status PerformanceTable::TotalCellCount(std::int32_t& result) const {
    std::int32_t columns = 0;
    if (Status status = OutputColumnsPerWorksheet(columns); status.Failed()) {
        return status;
    }
    std::int32_t cells = 0;
    // With 2 outputs and value counts of 5, 3 and 4, this gives 2 x 5 = 10, then 10 x 12 = 120.
    // Each product is checked by itself, since the first can overflow before columns comes in.
    if (__builtin_mul_overflow(outputs_->Size(), varyingInputs_->At(1).Values().Count(), &cells) ||
        __builtin_mul_overflow(cells, columns, &cells)) {
        return ErrorStatus(ErrorNumber::kOverflow);
    }
    result = cells;
    return {};
}

Status PerformanceTable::DemoData() {
    return Guarded([&] { return FillDemonstrationTable(*this); });
}

Status PerformanceTable::ImportFalvexCTableOutputFile(const std::string& strFilename) {
    return Guarded([&] { return ImportTableFile(*this, strFilename); });
}

Status PerformanceTable::BuildAndDisplayWorkbook(bool ShowDialog, const std::string& DialogCaption) {
    return BuildAndDisplay(*this, ShowDialog, DialogCaption);
}

std::uint32_t PerformanceTable::AdviseProgress(ProgressCallback receiver) {
    try {
        // The counter advances only after the insertion succeeds, so a failed call uses up no
        // cookie. The first cookie is 1, which leaves 0 to mean failure.
        progressReceivers_.emplace(lastCookie_ + 1, std::move(receiver));
    } catch (...) {
        return 0;
    }
    return ++lastCookie_;
}

void PerformanceTable::UnadviseProgress(std::uint32_t cookie) {
    // Erasing an unknown cookie, such as the 0 of a failed subscription, does nothing.
    progressReceivers_.erase(cookie);
}

void PerformanceTable::RaiseProgress(std::int16_t value, const std::string& information) {
    if (progressReceivers_.empty()) {
        return;
    }
    // A receiver may unsubscribe while it runs; the round goes to those
    // subscribed when it began.
    std::vector<ProgressCallback> receivers;
    receivers.reserve(progressReceivers_.size());
    // Copies are needed because erasing a map entry during the calls would invalidate the iterator
    // standing on it. Receivers run in ascending cookie order.
    for (const auto& entry : progressReceivers_) {
        receivers.push_back(entry.second);
    }
    for (const ProgressCallback& receiver : receivers) {
        // Fresh copies for each call keep one receiver's changes from reaching the next. An
        // exception from a receiver ends the round, and those after it are not called.
        std::int16_t Value = value;
        std::string Information = information;
        receiver(Value, Information);
    }
}

}  // namespace sheetwright
