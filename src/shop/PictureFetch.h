#pragma once
// Pictures of the shop front: read from the caches in the app data folder ("Shop/", "Promotion/",
// a pack's "newPack.jpg"), or taken from a finished download. A reply that does not decode as a
// picture is a failed download and is never cached, so a server's error page cannot stand in for
// a tile picture on later starts.
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {
class World;
}
namespace platform {
class HttpHandle;
}

namespace shop {

inline constexpr std::string_view kShopCache = "Shop/";
inline constexpr std::string_view kPromotionCache = "Promotion/";

// The cached picture, or none when the file is missing, empty or no picture.
engine::TexturePtr ReadCached(engine::World& world, std::string_view file);
bool IsCached(engine::World& world, std::string_view file);
// The picture a finished request brought, or none (logged with the address) when it failed or
// brought something else.
engine::TexturePtr TakePicture(const platform::HttpHandle& request, std::string_view address);
// Stores the reply's bytes, a picture that decoded, as the cache file; failures are logged.
void StoreCached(engine::World& world, std::string_view file, const platform::HttpHandle& request);

}  // namespace shop
