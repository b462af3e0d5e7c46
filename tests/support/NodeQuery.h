// Node queries for tests: find nodes below a root by name or tag, searching the whole subtree
// in draw order (the root included). Queries by label text join these once labels exist.
#pragma once

#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace vxtest {

engine::Node* findByName(engine::Node* root, std::string_view name);
engine::Node* findByTag(engine::Node* root, int tag);
std::vector<engine::Node*> findAllByName(engine::Node* root, std::string_view name);

// The running scene first, then the notification node.
engine::Node* findOnScreenByName(std::string_view name);
engine::Node* findOnScreenByTag(int tag);

// (Label text: findByText(root, text) belongs here when the label widgets arrive.)

}  // namespace vxtest
