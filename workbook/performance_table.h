// The table object behind CTable: its texts, its collections and list of
// results, the derived counts the workbook build uses, and the subscribers
// of its Progress event.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sheetwright/table.h"
#include "table_collection.h"

namespace sheetwright {

inline constexpr const char* kDefaultClassificationBanner = "UNCLASSIFIED";
inline constexpr const char* kDefaultProducer = "Korrin/Vosk (DORVIK Corporation)";

class PerformanceTable final : public CTable {
  public:
    PerformanceTable();
    ~PerformanceTable() override;

    Status get_VaryingInputs(std::shared_ptr<CTableInputCollection>& result) const override;
    Status get_FixedInputs(std::shared_ptr<CTableInputCollection>& result) const override;
    Status get_Outputs(std::shared_ptr<CTableOutputCollection>& result) const override;
    Status put_Caption(const std::string& vData) override;
    Status get_Caption(std::string& result) const override;
    Status put_Comments(const std::string& vData) override;
    Status get_Comments(std::string& result) const override;
    Status put_TertiaryCaption(const std::string& vData) override;
    Status get_TertiaryCaption(std::string& result) const override;
    Status put_SecondaryCaption(const std::string& vData) override;
    Status get_SecondaryCaption(std::string& result) const override;
    Status OutputColumnsPerWorksheet(std::int32_t& result) const override;
    Status DemoData() override;
    Status get_CreationDate(std::string& result) const override;
    Status put_CreationDate(const std::string& vNewValue) override;
    Status BuildAndDisplayWorkbook(bool ShowDialog, const std::string& DialogCaption) override;
    Status get_ClassificationBanner(std::string& result) const override;
    Status put_ClassificationBanner(const std::string& vNewValue) override;
    Status get_Consumer(std::string& result) const override;
    Status put_Consumer(const std::string& vNewValue) override;
    Status get_CalculatedValues(std::shared_ptr<ValueList>& result) const override;
    Status ImportFalvexCTableOutputFile(const std::string& strFilename) override;
    Status get_Producer(std::string& result) const override;
    Status put_Producer(const std::string& vNewValue) override;
    std::uint32_t AdviseProgress(ProgressCallback receiver) override;
    void UnadviseProgress(std::uint32_t cookie) override;

    // ---- Library-only ----
    // Outputs x values of varying input 1 x OutputColumnsPerWorksheet; only
    // for a table with at least one varying input.
    Status TotalCellCount(std::int32_t& result) const;
    // New, empty collections and results; the texts stay. When memory runs
    // out (bad_alloc) the table keeps the lists it had.
    void ClearTable();
    // Takes the collections, the results, the caption, the comments and
    // the two subtitles of other, which gets this table's in return.
    void SwapContents(PerformanceTable& other) noexcept;
    // Makes copy, a new table, hold what this one holds (texts, inputs with
    // their values, outputs, results), in lists of its own; its Progress
    // subscribers stay its own. Throws bad_alloc when memory runs out.
    void CopyContentsTo(PerformanceTable& copy) const;
    // Sets the caption, the creation date, the comments and the two
    // subtitles, taking the texts over without allocating.
    void TakeTexts(std::string&& caption, std::string&& creationDate, std::string&& comments,
                   std::string&& tertiaryCaption, std::string&& secondaryCaption) noexcept;
    // Raises Progress to every subscriber, each with its own copy of the
    // arguments.
    void RaiseProgress(std::int16_t value, const std::string& information);

    const TableInputCollection& FixedInputs() const { return *fixedInputs_; }
    TableInputCollection& FixedInputs() { return *fixedInputs_; }
    const TableInputCollection& VaryingInputs() const { return *varyingInputs_; }
    TableInputCollection& VaryingInputs() { return *varyingInputs_; }
    const TableOutputCollection& Outputs() const { return *outputs_; }
    TableOutputCollection& Outputs() { return *outputs_; }
    const ValueList& CalculatedValues() const { return *calculatedValues_; }
    ValueList& CalculatedValues() { return *calculatedValues_; }
    const std::string& Caption() const { return caption_; }
    const std::string& SecondaryCaption() const { return secondaryCaption_; }
    const std::string& TertiaryCaption() const { return tertiaryCaption_; }
    const std::string& Comments() const { return comments_; }

  private:
    void ReleaseLists();

    std::string caption_;
    std::string secondaryCaption_;
    std::string tertiaryCaption_;
    std::string comments_;
    std::string creationDate_;
    std::string classificationBanner_;
    std::string consumer_;
    std::string producer_;
    std::shared_ptr<TableOutputCollection> outputs_;
    std::shared_ptr<TableInputCollection> fixedInputs_;
    std::shared_ptr<TableInputCollection> varyingInputs_;
    std::shared_ptr<ValueList> calculatedValues_;
    std::map<std::uint32_t, ProgressCallback> progressReceivers_;
    std::uint32_t lastCookie_ = 0;
};

}  // namespace sheetwright
