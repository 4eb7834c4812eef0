#pragma once

#include "devscreen/developer_screen.h"
#include "net/transport.h"

namespace toehold {

class NetworkDiscovery;

/// The developers' buttons for serving, advertising, searching and joining. It shows only in the development
/// environment.
class NetworkDiscoveryHud final : public DeveloperScreen {
public:
    Handle<NetworkDiscovery> networkDiscovery; ///< with none, the scene's
    std::vector<net::Endpoint> _endPoints;     ///< the servers found, each once

    void describe(Fields& f) override;

private:
    void onWake() override;
    void onStart() override;
    void onDestroy() override;
    void draw() override;

    /// Returns the server whose button was pressed, if one was.
    std::optional<net::Endpoint> drawServerList();
};

} // namespace toehold
