/*
 * Loads a chart collection file into maps keyed by id and builds chains over the loaded records.
 * Read drives the load: the stream operator consumes the fields in strict file order, then
 * LinkRecords resolves the ids that charts and hyper-charts hold, and a failure in either step
 * leaves the collection empty. A list of ids in file order runs beside each map of file records
 * and serves access by index, while the map serves lookup by id. MakeChain and CreateHyperChain
 * come after loading; they pass the collection itself to the new object and turn exceptions into
 * status codes. The two free functions at the end read the header alone, through the same text
 * helpers.
 */
#include "chartcol.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>

#include "stdstrea.h"

namespace chartlib {

namespace {

// The first header text of a file written by the chart maker; its version text follows.
constexpr const char* kMakerTag = "DORVIK";

// These are the six characters std::isspace accepts in the classic locale, tested directly so that
// the global locale has no influence.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The number leading a version text, as a text-to-integer conversion reads
// it: blanks skipped, an optional sign, the decimal digits up to the first
// other character; 0 without digits. Held in 16 bits, so it saturates there.
std::int16_t ParseFileVersion(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // One more than the largest 16-bit value, so that -32768 can still be reached once the sign is
    // applied.
    constexpr std::int32_t kLimit = std::numeric_limits<std::int16_t>::max() + 1;
    std::int32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping at every digit keeps the product small: at most 32768 * 10 + 9, far inside 32
        // bits however long the digit run is.
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    }
    if (negative) value = -value;
    // Only a positive 32768 is changed here: "40000" is capped at 32768 and comes out as 32767,
    // while "-40000" gives -32768. "2.5" stops at the point and gives 2.
    value = std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int16_t>(value);
}

// The buffer starts zero-filled and the string ends at its first zero byte, so a read that stores
// nothing yields an empty text.
std::string ReadHeaderText(ChartFileStream& stream) {
    std::array<char, kHeaderTextBufferSize> buffer{};
    stream.ReadText(std::span<char>(buffer));
    return std::string(buffer.data());
}

// Header fields 2 to 4: the maker tag with its version text and the TO
// name, or the TO name alone.
struct LeadingHeader {
    std::string versionText;
    std::string technicalOrderName;
    bool tagged = false;
};

// The first text decides the layout. If it equals the maker tag, two more texts follow, version
// then name; otherwise it is itself the name and versionText stays empty. Either way the stream is
// left at the TO date.
LeadingHeader ReadLeadingHeader(ChartFileStream& stream) {
    LeadingHeader header;
    header.technicalOrderName = ReadHeaderText(stream);
    if (header.technicalOrderName == kMakerTag) {
        header.tagged = true;
        header.versionText = ReadHeaderText(stream);
        header.technicalOrderName = ReadHeaderText(stream);
    }
    return header;
}

// Reads count records of one kind into the map (the first record of an id
// wins; a later one of the same id is read and dropped) and their ids, in
// file order, into ids.
template <typename Record>
void ReadRecords(ChartFileStream& stream, std::uint64_t minimumBytes,
                 std::map<std::int32_t, std::unique_ptr<Record>>& records,
                 std::vector<std::int32_t>& ids) {
    std::int32_t count = 0;
    stream >> count;
    if (!stream.AdmitCount(count, minimumBytes)) return;
    // Sized before the loop, so if the stream faults midway the remaining entries stay 0; such a
    // list is usable only if the caller rejects a faulted stream.
    ids.assign(static_cast<std::size_t>(count), 0);
    for (std::size_t i = 0; i < ids.size() && !stream.Faulted(); ++i) {
        auto record = std::make_unique<Record>();
        stream >> *record;
        ids[i] = record->GetId();
        // try_emplace leaves its argument unmoved when the id is already present, so a repeated
        // record is destroyed at the end of this pass. Its id remains in the list: records 7, 7, 9
        // give three ids but two map entries.
        records.try_emplace(record->GetId(), std::move(record));
    }
}

}  // namespace

// Both counters are kept by reference and must outlive every later call that makes a chain or
// hyper-chain here.
ChartCollection::ChartCollection(std::int16_t id, IdCounter& chainIds, IdCounter& hyperChainIds)
    : id(id), chainIds(chainIds), hyperChainIds(hyperChainIds) {}

ChartCollection::~ChartCollection() {
    Clear();
}

bool ChartCollection::Read(const char* path) {
    try {
        ChartFileStream stream(path);
        if (!stream.fail() && !stream.Faulted()) {
            stream >> *this;
            // Judged before Close, so the verdict covers the reading alone. Linking is tried only
            // on a whole read, since a faulted one may have left partial records in the maps.
            const bool whole = !stream.Faulted() && stream.good();
            stream.Close();
            if (whole && LinkRecords()) return true;
        }
    } catch (...) {
        // Out of memory while reading: refused like any unreadable file.
    }
    // Every failure ends up here, including an exception or a dangling id found after the header
    // texts were already stored, so no partial state survives.
    Clear();
    ClearHeader();
    return false;
}

// Every panel of every chart and every member of every hyper-chart must be
// a record of this file; a dangling id refuses the whole file.
bool ChartCollection::LinkRecords() {
    // The links point at objects owned through unique_ptr in the maps, so their addresses hold
    // until the collection is cleared.
    for (auto& [chartId, chart] : charts) {
        for (XYZId xyzId : chart->GetXYZIds()) {
            const auto found = xyzs.find(xyzId);
            if (found == xyzs.end()) return false;
            chart->LinkXYZ(xyzId, *found->second);
        }
    }
    for (auto& [hyperChartId, hyperChart] : hyperCharts) {
        const bool linked = hyperChart->LinkCharts([this](ChartId chartId) -> Chart* {
            const auto found = charts.find(chartId);
            return found == charts.end() ? nullptr : found->second.get();
        });
        if (!linked) return false;
    }
    return true;
}

ChartFileStream& operator>>(ChartFileStream& stream, ChartCollection& collection) {
    collection.Clear();
    const LeadingHeader leading = ReadLeadingHeader(stream);
    const std::int16_t fileVersion = leading.tagged ? ParseFileVersion(leading.versionText) : 0;
    // Must precede the record reads, so that the stream already carries the version while they
    // run.
    stream.SetFileVersion(fileVersion);
    std::string toDate = ReadHeaderText(stream);
    std::string changeNumber = ReadHeaderText(stream);
    std::string changeDate = ReadHeaderText(stream);
    std::string supplementNumber;
    std::string supplementDate;
    if (fileVersion >= chartfile::kSupplementFileVersion) {
        supplementNumber = ReadHeaderText(stream);
        supplementDate = ReadHeaderText(stream);
    }
    double dataVersion = 0.0;
    stream >> dataVersion;
    std::string dataDate = ReadHeaderText(stream);

    ReadRecords(stream, chartfile::kMinXYZ, collection.xyzs, collection.xyzIds);
    ReadRecords(stream, chartfile::kMinChart, collection.charts, collection.chartIds);
    ReadRecords(stream, chartfile::kMinHyperChart, collection.hyperCharts,
                collection.hyperChartIds);
    stream.SkipBytes(kReservedBlockSize);

    // Header values wait in locals until all reads are done. They are stored even if the stream
    // has faulted, so the caller has to check the stream, as Read does.
    collection.versionText = leading.versionText;
    collection.technicalOrderName = leading.technicalOrderName;
    collection.toDate = std::move(toDate);
    collection.changeNumber = std::move(changeNumber);
    collection.changeDate = std::move(changeDate);
    collection.supplementNumber = std::move(supplementNumber);
    collection.supplementDate = std::move(supplementDate);
    collection.dataVersion = dataVersion;
    collection.dataDate = std::move(dataDate);
    collection.fileVersion = fileVersion;
    return stream;
}

void ChartCollection::Clear() {
    // Chains and hyper-chains refer to charts and hyper-charts, and charts to
    // XYZs; nothing dereferences those links while they are torn down.
    charts.clear();
    chartIds.clear();
    xyzs.clear();
    xyzIds.clear();
    hyperCharts.clear();
    hyperChartIds.clear();
    chains.clear();
    hyperChains.clear();
}

void ChartCollection::ClearHeader() {
    versionText.clear();
    technicalOrderName.clear();
    toDate.clear();
    changeNumber.clear();
    changeDate.clear();
    supplementNumber.clear();
    supplementDate.clear();
    dataVersion = 0.0;
    dataDate.clear();
    fileVersion = 0;
}

// The id must exist. With asserts compiled out, at() throws std::out_of_range for an unknown id;
// the four getters below behave the same way. FindChart is the lookup for ids that may be missing.
Chart& ChartCollection::GetChart(ChartId chartId) {
    assert(this->DoesChartExist(chartId) && "this->DoesChartExist( id )");
    return *charts.at(chartId);
}

XYZ& ChartCollection::GetXYZ(XYZId xyzId) {
    assert(this->DoesXYZExist(xyzId) && "this->DoesXYZExist( id )");
    return *xyzs.at(xyzId);
}

HyperChart& ChartCollection::GetHyperChart(HyperChartId hyperChartId) {
    assert(this->DoesHyperChartExist(hyperChartId) && "this->DoesHyperChartExist( id )");
    return *hyperCharts.at(hyperChartId);
}

Chain& ChartCollection::GetChain(ChainId cid) {
    assert(this->DoesChainExist(cid) && "this->DoesChainExist( cid )");
    return *chains.at(cid);
}

HyperChain& ChartCollection::GetHyperChain(HyperChainId hyperChainId) {
    assert(this->DoesHyperChainExist(hyperChainId) && "this->DoesHyperChainExist( id )");
    return *hyperChains.at(hyperChainId);
}

// Counts the list and not the map, so it matches the index range of GetNthChartId even when the
// file repeats an id.
std::int32_t ChartCollection::GetNumberOfCharts() const {
    return static_cast<std::int32_t>(chartIds.size());
}

std::int32_t ChartCollection::GetNumberOfXYZs() const {
    return static_cast<std::int32_t>(xyzIds.size());
}

std::int32_t ChartCollection::GetNumberOfHyperCharts() const {
    return static_cast<std::int32_t>(hyperCharts.size());
}

// The vector access does no checking of its own, so callers must keep i in range when asserts are
// compiled out.
ChartId ChartCollection::GetNthChartId(std::int32_t i) const {
    assert(i >= 0 && i < GetNumberOfCharts() && "index out of range in GetNthChartId");
    return chartIds[static_cast<std::size_t>(i)];
}

XYZId ChartCollection::GetNthXYZId(std::int32_t i) const {
    assert(i >= 0 && i < GetNumberOfXYZs() && "index out of range in GetNthXYZId");
    return xyzIds[static_cast<std::size_t>(i)];
}

HyperChartId ChartCollection::GetNthHyperChartId(std::int32_t i) const {
    // The file-order list may be longer than the distinct count; the index
    // must be valid for both.
    assert(i >= 0 && i < GetNumberOfHyperCharts() && "index out of range in GetNthHyperChartId");
    return hyperChartIds[static_cast<std::size_t>(i)];
}

ChainOutcome ChartCollection::MakeChain(std::int32_t count, const ChartId* ids,
                                        const std::int16_t* mapping) {
    ChainOutcome outcome;
    try {
        // The constructor receives this collection as the resolver for the member ids and the
        // counter for the new chain's id; an id that cannot be resolved comes back as
        // InvalidIdException.
        auto chain = std::make_unique<Chain>(count, ids, mapping, this, chainIds);
        outcome.id = chain->GetId();
        // If this insertion throws, the catch-all below replaces the id already stored in outcome,
        // so a failed call never reports the id of a chain that was not kept.
        chains.emplace(outcome.id, std::move(chain));
    } catch (const Chain::InvalidIdException& e) {
        outcome = {ChartStatus::kUnknownId, e.GetId(), {}};
    } catch (...) {
        // A negative count, or no memory: nothing names the fault.
        outcome = {ChartStatus::kUnknownId, kNoMemberAtFault, {}};
    }
    return outcome;
}

ChainOutcome ChartCollection::CreateHyperChain(std::int32_t count, const HyperChartId* ids,
                                               const std::int16_t* mappingFlags) {
    ChainOutcome outcome;
    try {
        auto hyperChain =
            std::make_unique<HyperChain>(count, ids, mappingFlags, this, hyperChainIds);
        outcome.id = hyperChain->GetId();
        hyperChains.emplace(outcome.id, std::move(hyperChain));
    } catch (const HyperChain::InvalidIdException& e) {
        outcome = {ChartStatus::kUnknownId, e.GetId(), {}};
    } catch (const HyperChain::InconsistentHyperChartException& e) {
        // Unlike the other failures, this one carries a message along with the id of the member at
        // fault.
        outcome = {ChartStatus::kHyperChainsDisagree, e.GetId(), e.GetMessage()};
    } catch (...) {
        // No stages, or no memory: nothing names the fault.
        outcome = {ChartStatus::kUnknownId, kNoMemberAtFault, {}};
    }
    return outcome;
}

// The returned pointer is borrowed from the collection and dangles after Clear or a new Read.
const Chart* ChartCollection::FindChart(ChartId chartId) const {
    const auto found = charts.find(chartId);
    return found == charts.end() ? nullptr : found->second.get();
}

const HyperChart* ChartCollection::FindHyperChart(HyperChartId hyperChartId) const {
    const auto found = hyperCharts.find(hyperChartId);
    return found == hyperCharts.end() ? nullptr : found->second.get();
}

namespace {

// Header fields 2 to 7 of either layout, and the supplement fields when asked.
ChartStatus ReadHeaderOnly(const char* path, bool withSupplement, TOInformation* information) {
    assert(information != nullptr && "NULL information parameter in ReadTOInformation");
    try {
        ChartFileStream stream(path);
        if (stream.fail() || stream.Faulted()) {
            stream.Close();
            return ChartStatus::kCannotOpenFile;
        }
        // Filled locally and moved out only after the whole header has been read, which leaves the
        // caller's structure untouched on failure.
        TOInformation read;
        read.technicalOrderName = ReadLeadingHeader(stream).technicalOrderName;
        read.toDate = ReadHeaderText(stream);
        read.changeNumber = ReadHeaderText(stream);
        read.changeDate = ReadHeaderText(stream);
        // The caller chooses the layout; the version text in the file is not consulted. The choice
        // must match the file, because the fields are read by position and a mismatch would shift
        // every field after the change date.
        if (withSupplement) {
            read.supplementNumber = ReadHeaderText(stream);
            read.supplementDate = ReadHeaderText(stream);
        }
        stream >> read.dataVersion;
        read.dataDate = ReadHeaderText(stream);
        const bool whole = !stream.Faulted() && stream.good();
        stream.Close();
        if (!whole) return ChartStatus::kCannotOpenFile;
        *information = std::move(read);
        return ChartStatus::kSuccess;
    } catch (...) {
        // An exception, such as running out of memory, is reported like a file that cannot be
        // opened, so none escapes to the caller.
        return ChartStatus::kCannotOpenFile;
    }
}

}  // namespace

ChartStatus ReadTOInformation(const char* path, TOInformation* information) {
    return ReadHeaderOnly(path, false, information);
}

ChartStatus ReadExtendedTOInformation(const char* path, TOInformation* information) {
    return ReadHeaderOnly(path, true, information);
}

}  // namespace chartlib
