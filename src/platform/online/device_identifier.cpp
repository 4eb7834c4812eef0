/*
 * Hashes the machine id behind a fixed prefix and keeps at most 32 characters of the digest.
 */
#include "online/device_identifier.h"

#include "signing/signing.h"

#include <fstream>

namespace toehold {

std::string deviceIdentifier() {
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    return "device-" + digestOf("toehold device\n" + machine).substr(0, 32);
}

} // namespace toehold
