// The table classes a client works with: CTable, the one class it can
// create, and the inputs, outputs and collections that CTable hands out.
// Each class is an interface whose members keep the slot order clients bind
// to; every member returns a Status and passes its result back through its
// last parameter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sheetwright/export.h"
#include "sheetwright/status.h"
#include "sheetwright/value_list.h"

namespace sheetwright {

// What the library's classes share: destruction through the base, and
// creation through the class registry only.
class SHEETWRIGHT_API AutomationObject {
  public:
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;
    virtual ~AutomationObject();

  protected:
    AutomationObject() = default;
};

// A position (a number, from 1) or a key (a text) of a collection's item.
using IndexKey = std::variant<std::int32_t, std::string>;

// One table input (_CTableInput).
class SHEETWRIGHT_API CTableInput : public AutomationObject {
  public:
    ~CTableInput() override;
    virtual Status get_Values(std::shared_ptr<ValueList>& result) const = 0;  // slot 7
    virtual Status put_Id(std::int32_t vData) = 0;
    virtual Status get_Id(std::int32_t& result) const = 0;
    virtual Status put_Caption(const std::string& vData) = 0;
    virtual Status get_Caption(std::string& result) const = 0;
    virtual Status get_Units(std::string& result) const = 0;
    // Stores the units less their leading and trailing blanks.
    virtual Status put_Units(const std::string& vNewValue) = 0;
};

// One table output (_CTableOutput).
class SHEETWRIGHT_API CTableOutput : public AutomationObject {
  public:
    ~CTableOutput() override;
    virtual Status put_Id(std::int32_t vData) = 0;  // slot 7
    virtual Status get_Id(std::int32_t& result) const = 0;
    virtual Status put_Caption(const std::string& vData) = 0;
    virtual Status get_Caption(std::string& result) const = 0;
    virtual Status get_Units(std::string& result) const = 0;
    virtual Status put_Units(const std::string& vNewValue) = 0;
};

// The members both collections share, over their item type.
template <typename ItemInterface>
class CTableCollectionOf : public AutomationObject {
  public:
    // Creates an item, sets its Caption, Id and Units and appends it, under
    // the key sKey unless that is empty. Keys are unique regardless of case.
    virtual Status Add(const std::string& Caption, std::int32_t Id, const std::string& Units,
                       const std::string& sKey, std::shared_ptr<ItemInterface>& result) = 0;  // 7
    // The item at a position (1..Count) or under a key (default member).
    virtual Status Item(const IndexKey& vntIndexKey,
                        std::shared_ptr<ItemInterface>& result) const = 0;  // 8
    virtual Status Count(std::int32_t& result) const = 0;                  // 9
    // Removes an item; later items move up one position.
    virtual Status Remove(const IndexKey& vntIndexKey) = 0;  // 10
    // The items in list order.
    virtual Status NewEnum(std::vector<std::shared_ptr<ItemInterface>>& result) const = 0;  // 11
};

// _CTableInputCollection
class SHEETWRIGHT_API CTableInputCollection : public CTableCollectionOf<CTableInput> {
  public:
    ~CTableInputCollection() override;
};

// _CTableOutputCollection
class SHEETWRIGHT_API CTableOutputCollection : public CTableCollectionOf<CTableOutput> {
  public:
    ~CTableOutputCollection() override;
};

// The receiver of the Progress event (__CTable). The library never reads
// back what the receiver leaves in either argument.
using ProgressCallback = std::function<void(std::int16_t& Value, std::string& Information)>;

// One performance table (_CTable).
class SHEETWRIGHT_API CTable : public AutomationObject {
  public:
    ~CTable() override;

    virtual Status get_VaryingInputs(std::shared_ptr<CTableInputCollection>& result) const = 0;  // 7
    virtual Status get_FixedInputs(std::shared_ptr<CTableInputCollection>& result) const = 0;    // 8
    virtual Status get_Outputs(std::shared_ptr<CTableOutputCollection>& result) const = 0;       // 9
    virtual Status put_Caption(const std::string& vData) = 0;                                    // 10
    virtual Status get_Caption(std::string& result) const = 0;                                   // 11
    virtual Status put_Comments(const std::string& vData) = 0;                                   // 12
    virtual Status get_Comments(std::string& result) const = 0;                                  // 13
    virtual Status put_TertiaryCaption(const std::string& vData) = 0;                            // 14
    virtual Status get_TertiaryCaption(std::string& result) const = 0;                           // 15
    virtual Status put_SecondaryCaption(const std::string& vData) = 0;                           // 16
    virtual Status get_SecondaryCaption(std::string& result) const = 0;                          // 17
    virtual Status OutputColumnsPerWorksheet(std::int32_t& result) const = 0;                    // 18
    // Replaces the contents with the demonstration table.
    virtual Status DemoData() = 0;                                                                // 19
    virtual Status get_CreationDate(std::string& result) const = 0;                               // 20
    virtual Status put_CreationDate(const std::string& vNewValue) = 0;                            // 21
    // Writes the table's workbook and shows it; with ShowDialog, the header
    // and footer dialog comes first.
    virtual Status BuildAndDisplayWorkbook(bool ShowDialog = false,
                                           const std::string& DialogCaption = "Excel Sheetwright") = 0;  // 22
    virtual Status get_ClassificationBanner(std::string& result) const = 0;                      // 23
    virtual Status put_ClassificationBanner(const std::string& vNewValue) = 0;                   // 24
    virtual Status get_Consumer(std::string& result) const = 0;                                  // 25
    virtual Status put_Consumer(const std::string& vNewValue) = 0;                               // 26
    virtual Status get_CalculatedValues(std::shared_ptr<ValueList>& result) const = 0;           // 27
    // Appends the contents of a table file to the table.
    virtual Status ImportFalvexCTableOutputFile(const std::string& strFilename) = 0;             // 28
    virtual Status get_Producer(std::string& result) const = 0;                                  // 29
    virtual Status put_Producer(const std::string& vNewValue) = 0;                               // 30

    // The connection point of the event interface: each subscriber receives
    // Progress synchronously, in the order of subscription. The cookie that
    // ends the subscription, or 0 when memory runs out and the receiver is
    // not subscribed.
    virtual std::uint32_t AdviseProgress(ProgressCallback receiver) = 0;
    virtual void UnadviseProgress(std::uint32_t cookie) = 0;
};

}  // namespace sheetwright
