// One open chart library: every curve family (XYZ), chart and hyper-chart of
// a chart collection file, read whole and linked by id, with the header texts
// that name the technical order the charts come from. The collection owns
// its records and the chains and hyper-chains made over them; charts and
// hyper-charts only refer to the records they are built on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chain.h"
#include "chart.h"
#include "chart_status.h"
#include "hypchain.h"
#include "hypchart.h"
#include "xyz.h"

namespace chartlib {

class ChartFileStream;

// Names an open chart library; kNoChartLibrary names none.
using ChartLibraryId = std::int32_t;
inline constexpr ChartLibraryId kNoChartLibrary = -1;

// The header texts and the data version, as the header-only readers return them.
struct TOInformation {
    std::string technicalOrderName;
    std::string toDate;
    std::string changeNumber;
    std::string changeDate;
    std::string supplementNumber;  // empty for the plain layout
    std::string supplementDate;    // empty for the plain layout
    double dataVersion = 0.0;
    std::string dataDate;
};

// The id a refused chain or hyper-chain reports when no member id is to blame.
inline constexpr std::int32_t kNoMemberAtFault = -1;

// What making a chain or a hyper-chain gave.
struct ChainOutcome {
    // kSuccess; kUnknownId for a member id that names nothing (or a count
    // that cannot be a number of stages); kHyperChainsDisagree for
    // hyper-charts that cannot be chained together.
    ChartStatus status = ChartStatus::kSuccess;
    // The new ChainId or HyperChainId; on failure the member id at fault
    // (kNoMemberAtFault when the count itself is at fault).
    std::int32_t id = kNoMemberAtFault;
    // Why the hyper-charts disagree; empty otherwise.
    std::string message;
};

class ChartCollection : public ChartResolver, public HyperChartResolver {
  public:
    // Chains and hyper-chains made in the collection draw their ids from
    // the given counters (the process-wide ones unless a test says otherwise).
    explicit ChartCollection(std::int16_t id, IdCounter& chainIds = ChainIdCounter(),
                             IdCounter& hyperChainIds = HyperChainIdCounter());
    // Clears the collection, destroying everything it owns.
    ~ChartCollection() override;
    ChartCollection(const ChartCollection&) = delete;
    ChartCollection& operator=(const ChartCollection&) = delete;

    // The library id, widened from its 16-bit form.
    ChartLibraryId GetId() const { return id; }

    // Reads the chart collection file at path and links its records. False,
    // with the collection left empty and its header texts blank, when the
    // file cannot be opened or cannot be read as a whole collection: an
    // unknown creator letter, a file cut short, a bad count, or a chart or
    // hyper-chart naming a record the file does not hold.
    bool Read(const char* path);
    // Destroys every chart, XYZ, hyper-chart, chain and hyper-chain and
    // empties every map and id list; the header texts stay.
    void Clear();

    // ---- Lookups ----
    bool DoesChartExist(ChartId chartId) const { return charts.contains(chartId); }
    bool DoesXYZExist(XYZId xyzId) const { return xyzs.contains(xyzId); }
    bool DoesHyperChartExist(HyperChartId hyperChartId) const {
        return hyperCharts.contains(hyperChartId);
    }
    bool DoesChainExist(ChainId cid) const { return chains.contains(cid); }
    bool DoesHyperChainExist(HyperChainId hyperChainId) const {
        return hyperChains.contains(hyperChainId);
    }
    // The record of that id, which must exist (asserted).
    Chart& GetChart(ChartId chartId);
    XYZ& GetXYZ(XYZId xyzId);
    HyperChart& GetHyperChart(HyperChartId hyperChartId);
    Chain& GetChain(ChainId cid);
    HyperChain& GetHyperChain(HyperChainId hyperChainId);

    // ---- Counting and indexing in file order ----
    // Chart and XYZ records as the file lists them, a repeated id counted twice.
    std::int32_t GetNumberOfCharts() const;
    std::int32_t GetNumberOfXYZs() const;
    // Distinct hyper-chart ids.
    std::int32_t GetNumberOfHyperCharts() const;
    // The id at index i of the file order; 0 <= i < the matching count (asserted).
    ChartId GetNthChartId(std::int32_t i) const;
    XYZId GetNthXYZId(std::int32_t i) const;
    HyperChartId GetNthHyperChartId(std::int32_t i) const;

    // ---- Chains and hyper-chains ----
    // A chain over count charts (mapping[i] non-zero: stage i takes the
    // carried value as its Z), registered under its new ChainId.
    ChainOutcome MakeChain(std::int32_t count, const ChartId* ids, const std::int16_t* mapping);
    // A hyper-chain over count hyper-charts, registered under its new HyperChainId.
    ChainOutcome CreateHyperChain(std::int32_t count, const HyperChartId* ids,
                                  const std::int16_t* mappingFlags);

    // ---- Resolvers: null when no record has the id ----
    const Chart* FindChart(ChartId chartId) const override;
    const HyperChart* FindHyperChart(HyperChartId hyperChartId) const override;

    // ---- Header ----
    const std::string& GetVersionText() const { return versionText; }
    const std::string& GetTechnicalOrderName() const { return technicalOrderName; }
    const std::string& GetTODate() const { return toDate; }
    const std::string& GetChangeNumber() const { return changeNumber; }
    const std::string& GetChangeDate() const { return changeDate; }
    const std::string& GetSupplementNumber() const { return supplementNumber; }
    const std::string& GetSupplementDate() const { return supplementDate; }
    double GetDataVersion() const { return dataVersion; }
    const std::string& GetDataDate() const { return dataDate; }
    // 0 without the maker tag; else the number leading the version text.
    std::int16_t GetFileVersion() const { return fileVersion; }

  private:
    friend ChartFileStream& operator>>(ChartFileStream& stream, ChartCollection& collection);
    void ClearHeader();
    bool LinkRecords();

    std::int16_t id;
    IdCounter& chainIds;
    IdCounter& hyperChainIds;
    std::map<ChartId, std::unique_ptr<Chart>> charts;
    std::vector<ChartId> chartIds;
    std::map<XYZId, std::unique_ptr<XYZ>> xyzs;
    std::vector<XYZId> xyzIds;
    std::map<HyperChartId, std::unique_ptr<HyperChart>> hyperCharts;
    std::vector<HyperChartId> hyperChartIds;
    std::map<ChainId, std::unique_ptr<Chain>> chains;
    std::map<HyperChainId, std::unique_ptr<HyperChain>> hyperChains;
    std::string technicalOrderName;
    std::string toDate;
    std::string changeNumber;
    std::string changeDate;
    std::string supplementNumber;
    std::string supplementDate;
    double dataVersion = 0.0;
    std::string dataDate;
    std::int16_t fileVersion = 0;
    std::string versionText;
};

// The header of the chart collection file at path, without opening it as a
// library: TO name, TO date, change number, change date, data version and
// data date. kSuccess, or kCannotOpenFile (information untouched) when the
// file cannot be opened or its header cannot be read whole.
ChartStatus ReadTOInformation(const char* path, TOInformation* information);
// The same for the layout that holds the supplement number and date after
// the change date.
ChartStatus ReadExtendedTOInformation(const char* path, TOInformation* information);

}  // namespace chartlib
