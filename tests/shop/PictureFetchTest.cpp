// A tile's, a banner's or an announcement's picture is taken from a reply only when the reply is
// a picture: an error page served with status 200, an empty body or a failed request is a failed
// download, so nothing of it reaches the caches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "platform/HttpClient.h"
#include "shop/PictureFetch.h"
#include "support/ScriptedTransport.h"

namespace {

std::string Jpeg() {
    auto picture = engine::Texture::Create(8, 6, {200, 120, 40, 255});
    auto bytes = picture->encodeJpg();
    return std::string(bytes->begin(), bytes->end());
}

TEST(ShopPictureFetch, OnlyARepliedPictureIsAPicture) {
    auto transport = std::make_shared<testing_support::ScriptedTransport>();
    transport->Answer("/good.jpg", 200, Jpeg());
    transport->Answer("/page.jpg", 200, "<html><body>Access denied</body></html>");
    transport->Answer("/empty.jpg", 200, "");
    transport->Answer("/missing.jpg", 404, "not found");
    platform::HttpClient http(transport);
    struct Case {
        const char* address;
        bool picture;
    } cases[] = {{"http://cdn.test/good.jpg", true},
                 {"http://cdn.test/page.jpg", false},
                 {"http://cdn.test/empty.jpg", false},
                 {"http://cdn.test/missing.jpg", false},
                 {"http://cdn.test/unanswered.jpg", false}};
    for (const Case& c : cases) {
        platform::HttpHandle request = http.Get(c.address);
        ASSERT_TRUE(request.IsDone()) << c.address;
        engine::TexturePtr picture = shop::TakePicture(request, c.address);
        EXPECT_EQ(picture != nullptr, c.picture) << c.address;
        if (picture) {
            EXPECT_EQ(picture->width(), 8);
        }
    }
}

}  // namespace
