/*
 * Builds pictures from catalogue records, from backend rows alone or from rows joined with their
 * pack link, and writes them back as JSON. The document constructor is lenient about the release
 * date and carries on with a warning, while the FromRow reads return the first error of their
 * reader. Titles from records and rows pass through UpperCased.
 */
#include "catalogue/KTImageModel.h"

#include <algorithm>

#include "catalogue/CatalogueJson.h"
#include "catalogue/KTPackItemModel.h"
#include "platform/Log.h"
#include "platform/Unicode.h"

namespace KTDataModel {

using platform::DateTime;
using platform::Json;
namespace cj = catalogue_json;
namespace js = platform::json;

namespace {

// Titles are nearly always plain ASCII, and the full Unicode mapping is a fifth of building the
// catalogue; the result is the same either way.
std::string UpperCased(std::string text) {
    // One byte outside ASCII sends the whole text to the Unicode mapping, since a letter such as
    // "é" spans several bytes in UTF-8 and cannot be mapped byte by byte.
    bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) return platform::text::ToUpper(text);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

KTImageModel::KTImageModel(const Json& record)
    : _imageId(js::Integer(record, "imageId")),
      _imageTitle(UpperCased(js::Text(record, "title"))),
      _imageCaption(js::Text(record, "caption")),
      _source(js::Text(record, "source")),
      _credits(js::Text(record, "credits")),
      _creditURL(js::Text(record, "creditURL")),
      _copyRightDisplay(js::Flag(record, "copyRightDisplay")),
      _premiumCatID(js::Text(record, "premiumSubCatId")),
      _originalImageId(js::Integer(record, "originalImageId")),
      _tags(cj::TextList(record, "tags")) {
    std::string date = js::Text(record, "availableDate");
    // Leaving early keeps the date at its default value; a missing date is ordinary and gets no
    // warning.
    if (date.empty()) return;
    if (auto parsed = DateTime::ParseSaved(date)) {
        _availableDate = *parsed;
    } else {
        // Read as no date, as a missing one: the picture counts as released since ever.
        spdlog::warn("catalogue: picture {} has an unreadable release date \"{}\"; taken as none", _imageId,
                     date);
    }
}

// The constant is already in capitals, so it needs no conversion; the other fields keep their
// defaults.
KTImageModel::KTImageModel(int imageId) : _imageId(imageId), _imageTitle(kComingSoonTitle) {}

platform::Result<KTImageModel> KTImageModel::FromRow(const BackendRow& row) {
    BackendRowReader read(row);
    KTImageModel m;
    m._imageId = read.RequiredInteger("imageId");
    m._imageTitle = UpperCased(read.Text("title"));
    m._imageCaption = read.Text("caption");
    m._source = read.Text("source");
    m._credits = read.Text("credits");
    m._creditURL = read.Text("creditURL");
    // A missing column arrives here as DateTime::Max(), the reader's default, and not as the
    // default date that the document constructor leaves.
    m._availableDate = read.Date("availableDate");
    m._copyRightDisplay = read.Flag("copyRightDisplay");
    m._premiumCatID = read.Text("premiumSubCatId");
    // The original's number is read only for a picture with a premium pack id. For others it stays
    // 0, and a bad value in that column does not fail the read.
    if (!m._premiumCatID.empty()) m._originalImageId = read.Integer("originalImageId");
    // The tags bypass the reader: a missing column or one that holds no list gives no tags and no
    // error.
    m._tags = row.TextList("tags").value_or(std::vector<std::string>{});
    if (!read.ok()) return read.error();
    return m;
}

platform::Result<KTImageModel> KTImageModel::FromRow(const BackendRow& row, const KTPackItemModel& link) {
    BackendRowReader read(row);
    KTImageModel m;
    m._imageId = link.SortOrderImage();
    m._imageTitle = UpperCased(read.Text("title"));
    m._imageCaption = read.Text("caption");
    m._source = read.Text("source");
    m._credits = read.Text("credits");
    m._creditURL = read.Text("creditURL");
    m._copyRightDisplay = read.Flag("copyRightDisplay");
    m._availableDate = link.AvailableDate();
    m._premiumCatID = link.PremiumSubcategoryId();
    if (!m._premiumCatID.empty()) m._originalImageId = link.OriginalImageId();
    m._tags = row.TextList("tags").value_or(std::vector<std::string>{});
    if (!read.ok()) return read.error();
    return m;
}

Json KTImageModel::ToJsonNode() const {
    Json node = Json::object();
    node["imageId"] = cj::Scalar(_imageId);
    node["originalImageId"] = cj::Scalar(_originalImageId);
    node["title"] = _imageTitle;
    node["caption"] = _imageCaption;
    node["source"] = _source;
    node["credits"] = _credits;
    node["creditURL"] = _creditURL;
    node["availableDate"] = _availableDate.FormatSaved();
    node["copyRightDisplay"] = cj::Scalar(_copyRightDisplay);
    node["premiumSubCatId"] = _premiumCatID;
    // Without tags the key is left out, which the document constructor reads back as no tags.
    // Empty texts, by contrast, are still written.
    if (!_tags.empty()) node["tags"] = cj::LowerCasedTags(_tags);
    return node;
}

}  // namespace KTDataModel
