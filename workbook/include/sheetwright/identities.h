// The identities clients bind to: the type library, the classes with the
// ProgID of the creatable one, and the interfaces, each with its fixed
// globally unique identifier.
#pragma once

#include <string_view>

namespace sheetwright::identity {

inline constexpr std::string_view kTypeLibraryName = "Sheetwright";
inline constexpr std::string_view kTypeLibraryVersion = "1.0";
inline constexpr std::string_view kTypeLibraryDescription =
    "Routines that generate spreadsheet workbooks from tabularly organised data";
inline constexpr std::string_view kTypeLibraryId = "{E2B398A1-5BD0-4775-8633-5ADFC2C6AEB7}";

// CreateObject matches this name regardless of letter case, whereas the class identifier below has
// to be given with its braces, which are part of the text.
inline constexpr std::string_view kTableProgId = "Sheetwright.CTable";
inline constexpr std::string_view kTableClassId = "{756A4975-2E45-45C3-87EC-6B0A1B7B76DB}";
// Clients cannot create this class or the next three by identity; they obtain such objects through
// a CTable.
inline constexpr std::string_view kTableInputClassId = "{8BAEE1A2-F5DD-4A74-9DAF-68D6BBB221C8}";
inline constexpr std::string_view kTableInputCollectionClassId =
    "{C7BE1F4F-C95F-4B01-B478-4AA387CAE550}";
inline constexpr std::string_view kTableOutputClassId = "{3320E033-98F5-4691-BA16-8D9A4CEAC6E2}";
inline constexpr std::string_view kTableOutputCollectionClassId =
    "{6AA7CB66-BA98-45C9-85FD-13776CC2ED3F}";

// Pairs an interface's name with its identifier. The constants below view string literals, so both
// views stay valid for the whole run of the program.
struct InterfaceIdentity {
    std::string_view name;
    std::string_view id;
};

inline constexpr InterfaceIdentity kTableInterface{"_CTable", "{86BDCC55-D08D-4F4E-8653-8D43433B2C6A}"};
// One more leading underscore than the table's own interface: this one carries the Progress event
// from the library to its subscribers.
inline constexpr InterfaceIdentity kTableEvents{"__CTable", "{12CA0714-9B02-4520-B3BA-E8937DBE3A04}"};
inline constexpr InterfaceIdentity kTableInputInterface{"_CTableInput",
                                                        "{468FEA3F-5FE0-41CE-B7E7-5DFD6B1D7FF3}"};
inline constexpr InterfaceIdentity kTableInputCollectionInterface{
    "_CTableInputCollection", "{0F5796C4-717B-4B36-9B8A-A0E29CF7713E}"};
inline constexpr InterfaceIdentity kTableOutputInterface{"_CTableOutput",
                                                         "{AFFB74EF-3A42-47D9-B942-4A329EDB675F}"};
inline constexpr InterfaceIdentity kTableOutputCollectionInterface{
    "_CTableOutputCollection", "{21D89DFE-FFD5-4846-BAC9-390EA0DC42EE}"};

// The dispatch identifiers clients rely on.
inline constexpr int kItemDispatchId = 0;
// The number automation reserves for a collection's enumerator, by which For Each loops find it.
inline constexpr int kNewEnumDispatchId = -4;
// Numbered within the event interface, separately from the members of the collections.
inline constexpr int kProgressDispatchId = 1;

}  // namespace sheetwright::identity
