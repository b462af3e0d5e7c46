/*
 * Builds a page in two steps, constructor then initPage, and answers the back key with the page's
 * backAction.
 */
#include "src/manager/BasePageLayer.h"

std::shared_ptr<BasePageLayer> BasePageLayer::create() {
  auto page = std::shared_ptr<BasePageLayer>(new BasePageLayer());
  page->initPage();
  return page;
}

bool BasePageLayer::onBackKey() {
  if (!backAction) return false;
  auto keep = shared_from_this();  // the action may close the page
  // A copy, because the action may replace backAction while it runs.
  auto action = backAction;
  action();
  return true;
}
