// ListView: a vertical scroll view of nodes stacked from the top. Lines can be added at either
// end and dropped from the bottom; adding at the top and dropping at the bottom keep the lines
// in view where they are (the chat panel's newest line goes on top and its oldest goes).
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
 public:
  static std::shared_ptr<ListView> create(Size viewSize);

  void pushBackItem(std::shared_ptr<Node> item);
  void insertItemAtTop(std::shared_ptr<Node> item);
  void removeLastItem();
  void removeItem(std::size_t index);
  void removeAllItems();
  const std::vector<std::shared_ptr<Node>>& getItems() const { return _items; }
  Node* getItem(std::size_t index) const;
  void setItemsMargin(float m);
  float getItemsMargin() const { return _margin; }
  // Lays the items out again (after an item changed its size).
  void refreshView();
  void jumpToTop();
  void jumpToBottom();

 private:
  ListView() = default;
  float itemHeight(const Node& n) const;
  void layout();

  std::vector<std::shared_ptr<Node>> _items;
  float _margin = 0;
};

}  // namespace engine
