/*
 * Fills one settings object from up to two JSON files, with describe() naming the fields for both
 * passes.
 */
#include "online/online_settings.h"

#include "core/document.h"

namespace toehold {

OnlineSettings OnlineSettings::load(const std::filesystem::path& dataFolder) {
    constexpr const char* file = "online.json";
    OnlineSettings settings;
    readDocument(assetPath(file), settings);
    // An empty folder path skips this pass; otherwise the bare file name would be looked up in the
    // working directory.
    if (!dataFolder.empty() && std::filesystem::exists(dataFolder / file)) readDocument(dataFolder / file, settings);
    return settings;
}

void OnlineSettings::describe(Fields& f) {
    f("services", services)("releaseKey", releaseKey);
    f("storePage", storePage)("community", community)("privacyPolicy", privacyPolicy)("videoDomains", videoDomains);
    f("consentRequired", consentRequired)("adTestDevice", adTestDevice);
}

} // namespace toehold
