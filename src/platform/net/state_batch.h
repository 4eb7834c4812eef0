#pragma once

#include "net/protocol.h"

namespace toehold::net {

/// Packs the states of objects into as few messages as hold them.
class StateBatch {
public:
    void add(ObjectId object, const Bytes& state) {
        const Bytes entry = Writer()(object, static_cast<int>(state.size()), state).bytes();
        if (messages_.empty() || messages_.back().size() + entry.size() > longestMessage)
            messages_.push_back(Writer()(Message::States).bytes());
        messages_.back().insert(messages_.back().end(), entry.begin(), entry.end());
    }

    const std::vector<Bytes>& messages() const { return messages_; }

    /// Takes the next object's state off a message.
    static std::pair<ObjectId, ByteView> next(Reader& message) {
        const auto object = message.next<ObjectId>();
        return {object, message.take(static_cast<std::size_t>(message.next<int>()))};
    }

private:
    std::vector<Bytes> messages_;
};

} // namespace toehold::net
