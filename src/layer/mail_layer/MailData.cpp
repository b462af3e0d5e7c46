/*
 * Sends the mail list request through ClientHttp, moving the node and the reply callback into the
 * call.
 */
#include "src/layer/mail_layer/MailData.h"

#include <utility>

#include "src/network/http/ClientHttp.h"

void MailData::httpGetMailList(std::shared_ptr<engine::Node> node,
                               std::function<void(const HttpResponse&)> function) {
  ClientHttp::httpCommon(kMailListEndpoint, std::move(node), {}, std::move(function));
}
