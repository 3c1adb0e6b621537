// Building a hyper-chart's axis tree from a nested description. The tree
// has four levels, D at the root, then C, B and A; every A node names a
// member chart. Axes beyond a hyper-chart's dimension carry one node of
// value 0. The file holds the tree as a flat list of groups (runs of nodes
// of one axis), the root group first and every group's size in its first
// node; the builder lays the groups out level by level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "chartkit/chart_description.h"

namespace chartkit {

// One node and, above the A level, the group of nodes below it.
struct AxisBranch {
    double value = 0.0;
    std::int32_t chartId = 0;  // A nodes only
    std::vector<AxisBranch> children;
};

// The flat node list of the tree whose root (D) group is given.
// std::invalid_argument when a level is empty, the tree is not exactly four
// levels deep, or it has more nodes than a 16-bit child index reaches.
std::vector<TreeNode> flatten_axis_tree(const std::vector<AxisBranch>& rootGroup);

// The chart ids of the A nodes, in file order of the flat list.
std::vector<std::int32_t> member_chart_ids(const std::vector<TreeNode>& nodes);

// Axis values for a full grid over the axes, listed from D down to A; an
// axis beyond the dimension has the single value 0.
struct AxisGrid {
    std::vector<double> d{0.0};
    std::vector<double> c{0.0};
    std::vector<double> b{0.0};
    std::vector<double> a{0.0};
};

// Index of one grid point, per axis.
struct GridIndex {
    std::size_t d = 0;
    std::size_t c = 0;
    std::size_t b = 0;
    std::size_t a = 0;
};

// The tree of a full grid whose leaf at each grid point names chartAt(index).
template <typename ChartAt>
std::vector<AxisBranch> axis_grid(const AxisGrid& grid, ChartAt chartAt) {
    std::vector<AxisBranch> root;
    for (std::size_t id = 0; id < grid.d.size(); ++id) {
        AxisBranch dNode{grid.d[id], 0, {}};
        for (std::size_t ic = 0; ic < grid.c.size(); ++ic) {
            AxisBranch cNode{grid.c[ic], 0, {}};
            for (std::size_t ib = 0; ib < grid.b.size(); ++ib) {
                AxisBranch bNode{grid.b[ib], 0, {}};
                for (std::size_t ia = 0; ia < grid.a.size(); ++ia) {
                    bNode.children.push_back(
                        AxisBranch{grid.a[ia], chartAt(GridIndex{id, ic, ib, ia}), {}});
                }
                cNode.children.push_back(std::move(bNode));
            }
            dNode.children.push_back(std::move(cNode));
        }
        root.push_back(std::move(dNode));
    }
    return root;
}

}  // namespace chartkit
