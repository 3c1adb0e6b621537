/*
 * Turns a nested axis tree into one flat node list, and collects the chart ids back out of such a
 * list. Both directions walk breadth first with a queue of groups and count the level down from 7
 * to 4, so parents precede their children and the ids come out in list order. Flattening reserves
 * a child group's slots when it visits the parent, and fills them when that group leaves the
 * queue.
 */
#include "chartkit/axis_tree.h"

#include <cstddef>
#include <deque>
#include <limits>
#include <stdexcept>
#include <utility>

namespace chartkit {
namespace {

constexpr int kRootLevel = 7;  // the D axis
constexpr int kLeafLevel = 4;  // the A axis, whose nodes name charts
// Indexes run from 0 to 32767, so with 32768 nodes the last one still fits a 16-bit firstChild.
constexpr std::size_t kMaxNodes =
    static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) + 1;

// A group whose slots exist in the flat list but are not yet filled. branches points into the
// caller's tree, which must outlive the walk.
struct PendingGroup {
    const std::vector<AxisBranch>* branches;
    std::size_t start;
    int level;
};

void check_group(const std::vector<AxisBranch>& group) {
    if (group.empty()) throw std::invalid_argument("an axis tree group has no nodes");
    if (group.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        throw std::invalid_argument("an axis tree group has more nodes than its count holds");
    }
}

}  // namespace

std::vector<TreeNode> flatten_axis_tree(const std::vector<AxisBranch>& rootGroup) {
    check_group(rootGroup);
    std::vector<TreeNode> nodes(rootGroup.size());
    std::deque<PendingGroup> pending{{&rootGroup, 0, kRootLevel}};
    while (!pending.empty()) {
        const PendingGroup group = pending.front();
        pending.pop_front();
        const std::vector<AxisBranch>& branches = *group.branches;
        nodes[group.start].numberOfNodes = static_cast<std::int16_t>(branches.size());
        for (std::size_t i = 0; i < branches.size(); ++i) {
            const AxisBranch& branch = branches[i];
            const std::size_t at = group.start + i;
            nodes[at].value = branch.value;
            if (group.level == kLeafLevel) {
                if (!branch.children.empty()) {
                    throw std::invalid_argument("an A node of an axis tree has children");
                }
                nodes[at].chartId = branch.chartId;
                continue;
            }
            check_group(branch.children);
            // Children go at the current end: with one D node over two C nodes, the C group starts
            // at 1 and the first B group at 3.
            const std::size_t childStart = nodes.size();
            if (childStart + branch.children.size() > kMaxNodes) {
                throw std::invalid_argument("an axis tree has too many nodes");
            }
            nodes[at].firstChild = static_cast<std::int16_t>(childStart);
            // Growing may move the list, so nodes are reached by index and no reference to one is
            // kept.
            nodes.resize(childStart + branch.children.size());
            pending.push_back({&branch.children, childStart, group.level - 1});
        }
    }
    return nodes;
}

std::vector<std::int32_t> member_chart_ids(const std::vector<TreeNode>& nodes) {
    // Level by level from the root, as flatten_axis_tree lays the groups out.
    std::vector<std::int32_t> ids;
    std::deque<std::pair<std::size_t, int>> pending{{0, kRootLevel}};
    while (!pending.empty()) {
        const auto [start, level] = pending.front();
        pending.pop_front();
        // Skips a start beyond the list, which also covers an empty list.
        if (start >= nodes.size()) continue;
        const auto count = static_cast<std::size_t>(nodes[start].numberOfNodes);
        for (std::size_t i = start; i < start + count && i < nodes.size(); ++i) {
            if (level == kLeafLevel) {
                ids.push_back(nodes[i].chartId);
            } else {
                pending.push_back({static_cast<std::size_t>(nodes[i].firstChild), level - 1});
            }
        }
    }
    return ids;
}

}  // namespace chartkit
