#include "src/manager/BasePageLayer.h"

std::shared_ptr<BasePageLayer> BasePageLayer::create() {
  auto page = std::shared_ptr<BasePageLayer>(new BasePageLayer());
  page->initPage();
  return page;
}
