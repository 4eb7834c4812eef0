#pragma once

#include "net/network_object.h"

#include <tuple>

namespace toehold {

/// A behaviour beside a `NetworkObject`. It declares its remote calls as members, and the order of the declarations
/// gives their indices:
///
///     ServerCall<int> Ring{this, &Bell::ringOnServer};   // void ringOnServer(net::Connection sender, int times)
///     ObserversCall<int> Rang{this, &Bell::ringOnClient}; // void ringOnClient(int times)
class NetworkBehaviour : public Behaviour {
public:
    NetworkObject& networkObject() const { return *networkObject_; }
    bool isOwner() const { return networkObject_ && networkObject_->isOwner(); }
    bool hasAuthority() const { return networkObject_ && networkObject_->hasAuthority(); }

protected:
    enum class Callers { Owner, Anyone };
    enum class Late { Miss, GetLastCall }; ///< what becomes of observers that arrive after a call

    template <class... Args> class ServerCall;
    template <class... Args> class ObserversCall;
    template <class... Args> class TargetCall;

    virtual void onStartServer() {}
    virtual void onStartClient() {}
    virtual void onStopClient() {}

    /// Where the object has authority, about twenty times a second.
    virtual void writeState(net::Writer&) const {}
    /// On the other copies. `time` is on the same clock as `NetworkObject::playbackTime`.
    virtual void readState(net::Reader&, double /*time*/) {}

private:
    friend class NetworkObject;
    friend class net::ClientObjects;
    friend class net::ServerObjects;

    struct Call {
        std::optional<Callers> callers; ///< empty for a call that the server makes
        std::function<void(net::Reader&, net::Connection sender)> run;
    };

    template <class... Args> static std::tuple<Args...> readArguments(net::Reader& message) {
        std::tuple<Args...> arguments{message.next<Args>()...};
        message.expectEnd();
        return arguments;
    }

    template <class... Args, class Self, class Method> std::uint8_t addClientLogic(Self* self, Method logic) {
        return addCall({std::nullopt, [=](net::Reader& message, net::Connection) {
                            std::apply(std::bind_front(logic, self), readArguments<Args...>(message));
                        }});
    }

    std::uint8_t addCall(Call call);
    void receiveCall(net::Reader& message, net::Connection sender);
    net::Bytes callMessage(std::uint8_t index, const net::Writer& arguments) const;
    void callServer(std::uint8_t index, const net::Writer& arguments);
    void callObservers(std::uint8_t index, const net::Writer& arguments, Late late);
    void callTarget(std::uint8_t index, const net::Writer& arguments, net::Connection target);
    bool mayCallClients() const;

    Handle<NetworkObject> networkObject_;
    std::uint8_t number_ = 0; ///< among the networked behaviours of its object
    std::vector<Call> calls_;
};

/// From a client to the server.
template <class... Args> class NetworkBehaviour::ServerCall {
public:
    template <class Self, class Method>
    ServerCall(Self* self, Method logic, Callers callers = Callers::Owner)
        : self_(*self),
          index_(self_.addCall({callers, [=](net::Reader& message, net::Connection sender) {
                                    std::apply(std::bind_front(logic, self, sender), readArguments<Args...>(message));
                                }})) {}

    void operator()(const Args&... arguments) const { self_.callServer(index_, net::Writer()(arguments...)); }

private:
    NetworkBehaviour& self_;
    std::uint8_t index_;
};

/// From the server to every client that observes the object.
template <class... Args> class NetworkBehaviour::ObserversCall {
public:
    template <class Self, class Method>
    ObserversCall(Self* self, Method logic, Late late = Late::Miss)
        : self_(*self), index_(self_.template addClientLogic<Args...>(self, logic)), late_(late) {}

    void operator()(const Args&... arguments) const { self_.callObservers(index_, net::Writer()(arguments...), late_); }

private:
    NetworkBehaviour& self_;
    std::uint8_t index_;
    Late late_;
};

/// From the server to one client.
template <class... Args> class NetworkBehaviour::TargetCall {
public:
    template <class Self, class Method>
    TargetCall(Self* self, Method logic) : self_(*self), index_(self_.template addClientLogic<Args...>(self, logic)) {}

    void operator()(net::Connection target, const Args&... arguments) const {
        self_.callTarget(index_, net::Writer()(arguments...), target);
    }

private:
    NetworkBehaviour& self_;
    std::uint8_t index_;
};

} // namespace toehold
