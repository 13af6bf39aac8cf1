#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kernel {

// An ordered list of handlers that may also be none (never subscribed to,
// or dropped). Adding to a none list starts a new one. Raising runs the
// handlers present when the raise began, in the order they were added, so a
// handler may add or remove handlers without disturbing the current raise.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    bool IsNone() const { return !handlers_.has_value(); }
    size_t Count() const { return handlers_ ? handlers_->size() : 0; }

    // Adds a handler; the token removes it again.
    Token Add(Handler handler) {
        if (!handlers_) handlers_.emplace();
        const Token token = ++nextToken_;
        handlers_->push_back({token, std::move(handler)});
        return token;
    }
    HandlerList& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    // Removes one handler; the list becomes none when it empties, as a
    // delegate does.
    void Remove(Token token) {
        if (!handlers_) return;
        for (auto it = handlers_->begin(); it != handlers_->end(); ++it) {
            if (it->first == token) {
                handlers_->erase(it);
                break;
            }
        }
        if (handlers_->empty()) handlers_.reset();
    }
    void SetNone() { handlers_.reset(); }

    // Calls every handler with the arguments; a none list does nothing.
    void operator()(Args... args) const {
        if (!handlers_) return;
        const auto snapshot = *handlers_;
        for (const auto& entry : snapshot) {
            if (entry.second) entry.second(args...);
        }
    }
    void Invoke(Args... args) const { (*this)(args...); }

private:
    std::optional<std::vector<std::pair<Token, Handler>>> handlers_;
    Token nextToken_ = 0;
};

}  // namespace kernel
