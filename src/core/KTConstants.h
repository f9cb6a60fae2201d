#pragma once
// The table every part of the game reads: build and version numbers, service identifiers and
// addresses, preference keys, scene, folder and catalogue words, analytics names, reminder ids and
// periods, a few gameplay numbers, and every button text, title and message a popup shows.
//
// What never changes is a static constant, read as KTConstants::NAME. What a deployment supplies
// (service ids, keys, the shared account password, the bucket, the support mailbox) and the few
// values the game rewrites while it runs are members of the one table the hub owns for a run, so
// a restart begins from the settings again and no test shares another's values. Secrets in here
// are never logged.
#include <cstdint>
#include <string>
#include <string_view>

// What the deployment supplies: read from the settings file, never written in code.
struct KTServiceSettings {
    std::string pushApplicationId;    // GUID form
    std::string pushSenderProjectNo;  // 11 digits
    std::string analyticsToken;       // 32 lower-case hex digits
    std::string defaultPassword;      // the one password of every player account
    std::string bucket;               // cloud storage bucket of the pack archives
    std::string awsAccessKeyId;
    std::string awsSecretAccessKey;
    std::string storageHost;  // host of the storage service, without scheme
    // An S3-compatible storage reached path-style as ENDPOINT/BUCKET/; empty: the host above.
    std::string storageEndpoint;
    // The pack archives by plain HTTP from the game itself, not through the native downloader.
    bool plainHttpDownloads = false;
    std::string cloudFrontBaseUrl;  // content delivery base, no closing "/"
    std::string supportEmail;
};

class KTConstants {
  public:
    // Versions and build numbers.
    static constexpr std::string_view KT_VERSION = "v4.5.0";
    static constexpr int KT_BUILD_VERSION = 67;
    static constexpr int KT_SERVER_META_VERSION = 52;
    static constexpr int ASSET_NUMBER = 19;
    static constexpr int KT_REVIEW_BUILD_VERSION = 1;
    static constexpr std::string_view STORE_VERSION_LOCAL = "10";

    // Identifiers of this edition.
    static constexpr std::string_view APPLICATION_ID = "Wm4KxpZq7R";
    static constexpr std::string_view GAME_TITLE = "Vezudedi";

    // Preference keys.
    static constexpr std::string_view LOAD_ASSET = "loadAssetsNew";
    static constexpr std::string_view LAST_BUILD_VERSION = "buildVersion";
    static constexpr std::string_view META_DATA_VERSION = "metadataVersion";
    static constexpr std::string_view MUSIC_STATE = "musicState";
    static constexpr std::string_view MUSIC_SWITCH = "musicSwitch";
    static constexpr std::string_view SFX_STATE = "SFXState";
    static constexpr std::string_view FACEBOOK_LOGIN = "facebookLogin";
    static constexpr std::string_view FREE_PACK_DOWNLOAD_TIME = "freePackDownloadTime";
    static constexpr std::string_view FREE_PACK_REMAINING_DAYS = "freePackRemainingDays";
    static constexpr std::string_view SAVE_DATE = "saveDate";
    static constexpr std::string_view SAVE_THUMBNAIL = "saveThumbnail";
    static constexpr std::string_view TIME_ZONE = "timezone";
    static constexpr std::string_view STORE_VERSION = "storeVersion";
    static constexpr std::string_view FEATURED_PACKS_VERSION = "featuredVersion";
    static constexpr std::string_view ACTIVE_DAYS_BEFORE_REVIEW = "activeDaysBeforeReview";
    static constexpr std::string_view ACTIVE_DAYS_AFTER_REVIEW = "passiveDaysAfterReview";
    static constexpr std::string_view REVIEW_STATUS = "reviewStatus";
    static constexpr std::string_view LAST_VERSION_OF_REVIEW = "lastVersionOfReview";
    static constexpr std::string_view GAMES_COMPLETED_BEFORE_REVIEW = "gamesCompletedBeforeReview";
    // Followed by KT_VERSION; the marker is stored as a single blank.
    static constexpr std::string_view WHATS_NEW_SHOWED_VAR = "WHATSNEW_";

    // Scenes.
    static constexpr std::string_view MENU_SCENE = "MenuScene_iPhone";
    static constexpr std::string_view PUZZLE_SCENE = "PuzzleScene_iPhone";
    static constexpr std::string_view EMPTY_SCENE = "Empty";      // on the way to a puzzle
    static constexpr std::string_view EMPTY_SCENE_1 = "Empty 1";  // on the way back to the menu

    // Catalogue words and the sub-folders of a pack folder.
    static constexpr std::string_view SUBCATEGORY_LIVE = "Live";
    static constexpr std::string_view SHOP_IMAGE_DIR = "thumb_s";
    static constexpr std::string_view COLLECTION_IMAGE_DIR = "thumb_c";
    static constexpr std::string_view COLLECTION_THUMBNAIL = "thumb_c.jpg";
    static constexpr std::string_view ACTUAL_IMAGE = "images";

    // Analytics: where a pack was opened from.
    static constexpr std::string_view FEATURED_ELEMENT = "Featured";
    static constexpr std::string_view POPULAR_ELEMENT = "Popular";
    static constexpr std::string_view RECOMMENDED_FOR_YOU_ELEMENT = "RecommendedForYou";
    static constexpr std::string_view NEW_ELEMENT = "New";
    static constexpr std::string_view FREE_ELEMENT = "Free";
    static constexpr std::string_view CATEGORY_ELEMENT = "Category";
    static constexpr std::string_view PLAY_ELEMENT = "Play";
    static constexpr std::string_view PREMIUM_ELEMENT = "Premium";
    static constexpr std::string_view SEARCH_ELEMENT = "Search";
    static constexpr std::string_view NEW_PACK_ELEMENT = "New Pack";
    static constexpr std::string_view SCREEN_STORE = "Store";
    static constexpr std::string_view SCREEN_IMAGE_COMPLETION = "Image Completion";
    static constexpr std::string_view SCREEN_OWNED = "Owned";
    static constexpr std::string_view SCREEN_INPROGRESS = "In Progress";
    static constexpr std::string_view SCREEN_SUBCATEGORY = "Subcategory";
    static constexpr std::string_view SCREEN_COLLECTION = "Image Collection";

    // Reminder notifications: ids, periods in seconds, titles. The second two-day reminder shares
    // the first one's id, so scheduling it replaces the first.
    static constexpr int ONE_DAY_ID = 1;
    static constexpr int ONE_DAY_PERIOD = 86400;
    static constexpr std::string_view ONE_DAY_TITLE = "Tessora";
    static constexpr int TWO_DAY_ID = 2;
    static constexpr int TWO_DAY_PERIOD = 172800;
    static constexpr std::string_view TWO_DAY_TITLE = "Tessora";
    static constexpr int TWO_DAY_NEXT_ID = 2;
    static constexpr std::string_view TWO_DAY_NEXT_TITLE = "Tessora";
    static constexpr int WEEK_ID = 7;
    static constexpr int WEEK_PERIOD = 604800;
    static constexpr std::string_view WEEK_TITLE = "Tessora";
    static constexpr int FORTNIGHT_ID = 15;
    static constexpr int FORTNIGHT_PERIOD = 1296000;
    static constexpr std::string_view FORTNIGHT_TITLE = "Tessora";
    static constexpr int RANDOM_PERIOD = 1800;

    // Gameplay numbers.
    static constexpr int NUMBER_OF_PUZZLE_TYPES = 5;
    static constexpr int MaxSortingOrder = 30000;
    static constexpr int MAX_ROTATIONS_QUEUE_COUNT = 3;
    static constexpr float TAP_TOLERANCE = 9.0f;
    static constexpr int BACKGROUNDS_COUNT = 12;

    // Button texts and popup titles.
    static constexpr std::string_view OK_TEXT = "OK";
    static constexpr std::string_view UPDATE_TEXT = "UPDATE";
    static constexpr std::string_view YES_TEXT = "YES";
    static constexpr std::string_view NO_TEXT = "NO";
    static constexpr std::string_view OH_NO_TITLE = "OH NO!";
    static constexpr std::string_view HURRAY_TITLE = "HURRAY";
    static constexpr std::string_view RATE_US_TITLE = "WHAT DO YOU THINK?";
    static constexpr std::string_view DOWNLOAD_TITLE = "DOWNLOAD";
    static constexpr std::string_view ARCHIVE_TITLE = "ARCHIVE";
    static constexpr std::string_view DELETE_TITLE = "DELETE";
    static constexpr std::string_view ALERT_TITLE = "ALERT!";

    // Messages, shown exactly as they stand.
    static constexpr std::string_view UPDATE_GAME = "New Update is available.";
    static constexpr std::string_view NO_INTERNET_CONNECTION =
        "Well, that was unexpected! Please try again\nin a few seconds or Contact Us for support if the "
        "issue "
        "persists";
    static constexpr std::string_view DAILY_FREE_DOWNLOAD_FAILED =
        "Something went wrong, Please try again later.";
    static constexpr std::string_view DISK_FULL_ERROR =
        "There is not enough available storage to download this puzzle pack. Please free up some space by "
        "managing it in Settings of your device.";
    static constexpr std::string_view CANCEL_DOWNLOADING =
        "Are you sure you want to cancel the downloading in progress?";
    static constexpr std::string_view INAPP_ADDED_IN_QUEUE = "Pack is added in download queue....";
    static constexpr std::string_view INAPP_ALREADY_IN_QUEUE = "Pack is already in download queue....";
    static constexpr std::string_view DOWNLOADING_IN_BACKGROUNND = "Downloading pack....";
    static constexpr std::string_view DOWNLOADING_NO_RESPONSE =
        "No response from server. Unable to download pack.";
    static constexpr std::string_view DOWNLOADING_CANCEL = "Downloading canceled....";
    static constexpr std::string_view DOWNLOAD_MESSAGE = "Are you sure you want to download the pack?";
    static constexpr std::string_view DELETE_MESSAGE =
        "Are you sure you want to delete the pack from device?";
    static constexpr std::string_view ARCHIVE_MESSAGE_YES =
        "Are you sure you want to \"ARCHIVE\" this pack? (you will still have access to it and can bring it "
        "back)";
    static constexpr std::string_view ARCHIVE_MESSAGE_NO =
        "Are you sure you want to return back this pack from the \"ARCHIVE\"?";
    // What an empty tab of the shop says in place of its rows.
    static constexpr std::string_view EMPTY_ARCHIVE_MESSAGE =
        "Nothing in the archive yet.\nPacks you archive from MY PACKS rest here, and you can bring them "
        "back any time.";
    static constexpr std::string_view EMPTY_IN_PROGRESS_MESSAGE =
        "No puzzle in progress.\nStart a picture from one of your packs and it waits here for you.";
    static constexpr std::string_view EMPTY_OWNED_MESSAGE =
        "No packs here yet.\nEvery pack in the shop is free: get one and it shows here.";
    static constexpr std::string_view RESTART_MESSAGE = "Are you sure you want to restart?";
    static constexpr std::string_view QUIT_GAME_MESSAGE = "Are you sure you want to quit the game?";
    static constexpr std::string_view LEAVE_GAME_MESSAGE = "Are you sure you want to leave the game?";
    static constexpr std::string_view REVIEW_POPUP_TEXT =
        "Your appreciation keeps us going. Would you rate us on the store? It really helps!";
    static constexpr std::string_view PHOTO_LIBRARY_ALREADY_EXIST = "Photo already exist in photo library.";
    static constexpr std::string_view PHOTO_LIBRARY_FAILED = "Failed to save in photo library.";
    static constexpr std::string_view PHOTO_LIBRARY_SUCCESS = "Successfully saved photo to photo library.";
    static constexpr std::string_view NO_INTERNET_FACEBOOK_POST =
        "Unable to post on Facebook. Can't establish connection to server.";
    static constexpr std::string_view WHATS_NEW_CAPTION = "What's New in {0}";  // {0}: the version
    static constexpr std::string_view WHATS_NEW = "- UI Improvements\n- Facebook removal";
    static constexpr std::string_view EMAIL_BODY = "Please don't delete following lines:";

    // The table of one run, filled from the deployment's settings; the bucket addresses are built
    // from the bucket.
    explicit KTConstants(const KTServiceSettings& settings = {});

    // A new bucket, with its addresses rebuilt in the same forms (a server migration).
    void SetBucket(std::string bucket);
    // The bucket's address with the bucket as the first label of the storage host, and the same
    // bucket as the first step of the path; both secure and with a closing "/".
    static std::string VirtualHostedAddress(std::string_view bucket, std::string_view storageHost);
    static std::string PathHostedAddress(std::string_view bucket, std::string_view storageHost);

    // Settings of the deployment.
    std::string PUSH_APPLICATION_ID;
    std::string PUSH_SENDER_PROJECT_NO;
    std::string ANALYTICS_TOKEN;
    std::string DEFAULT_PASSWORD;
    std::string BUCKET;
    std::string AWS_ACCESS_KEY_ID;
    std::string AWS_SECRET_ACCESS_KEY;
    std::string STORAGE_HOST;
    // An S3-compatible storage elsewhere; empty: the storage host.
    std::string STORAGE_ENDPOINT;
    std::string AWS_S3_URL_BASE_VIRTUAL_HOSTED;
    std::string AWS_S3_URL_BASE_PATH_HOSTED;
    // The virtual-hosted address, or with an endpoint the bucket path-style under it, as the
    // native downloader reaches it.
    std::string AWS_S3_URL;
    std::string CLOUD_FRONT_BASE_URL;
    std::string SUPPORT_EMAIL;

    // Set by the backend initialiser when the first scene starts.
    std::string KT_DEV_URL;  // cloud-function base address, ends with "/"
    std::string KT_APP_KEY;
    std::string KT_REST_API_KEY;

    // Flags the puzzle and collection screens share. IS_WON starts true and is cleared before every
    // puzzle, so during a puzzle it is true only once that puzzle is completed.
    bool IS_WON = true;
    bool IS_LAST_IMAGE = false;
    int CURRENT_PLAYED_SUBCATEGORY = 0;
};
