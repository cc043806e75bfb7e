/*
 * Carries DevTools commands and their messages over one WebSocket. send numbers each command with
 * a rising id, and receive_one sorts every incoming message into a reply, kept with its id, or an
 * event. result_of reads until the reply for one id turns up, keeping the other replies and events
 * that arrive meanwhile, and call joins send and result_of. Events stay stored for events() to
 * filter by method, and drain reads whatever arrives within a given time.
 */
#include "e2e/browser/harness/devtools.hpp"

#include <algorithm>

int devtools::send(std::string_view method, const json& params, const std::string& session) {
    int id = next_id_++;
    json message = {{"id", id}, {"method", method}, {"params", params}};
    if (!session.empty()) message["sessionId"] = session;
    // The id is returned even when sending failed; waiting for it then ends in a timeout.
    if (!socket_.send_text(message.dump())) last_error_ = "the DevTools connection is gone";
    return id;
}

bool devtools::receive_one(std::chrono::milliseconds timeout) {
    std::optional<std::string> text = socket_.receive(timeout);
    if (!text) return false;
    // Parsing without exceptions: an unreadable message is dropped but still counts as received,
    // so a wait goes on.
    json message = json::parse(*text, nullptr, false);
    if (message.is_discarded()) return true;
    if (message.contains("id"))
        replies_.emplace_back(message["id"].get<int>(), std::move(message));
    else
        events_.push_back(std::move(message));
    return true;
}

std::optional<json> devtools::result_of(int id, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto reply = std::find_if(replies_.begin(), replies_.end(),
                                  [&](const auto& r) { return r.first == id; });
        if (reply != replies_.end()) {
            json message = std::move(reply->second);
            // A reply is erased once found, so each id is answered once; an error reply gives
            // nothing and leaves the error JSON in last_error_.
            replies_.erase(reply);
            if (message.contains("error")) {
                last_error_ = message["error"].dump();
                return std::nullopt;
            }
            return message.value("result", json::object());
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Each read waits only for the time left before the deadline, so the whole wait stays
        // within the timeout.
        if (left.count() <= 0 || !receive_one(left)) {
            last_error_ = "no reply to command " + std::to_string(id);
            return std::nullopt;
        }
    }
}

std::optional<json> devtools::call(std::string_view method, const json& params,
                                   const std::string& session) {
    return result_of(send(method, params, session));
}

std::vector<json> devtools::events(std::string_view method) const {
    std::vector<json> found;
    for (const json& event : events_)
        if (event.value("method", "") == method) found.push_back(event);
    return found;
}

void devtools::drain(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Returns at the first read that times out or at the deadline.
        if (left.count() <= 0 || !receive_one(left)) return;
    }
}
