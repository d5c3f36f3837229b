/*
 * Stores generated height fields and sound clips on disk and reads them back. Writing encodes the
 * data with Writer, then puts a header with version and checksum in front and replaces the file
 * atomically. Reading goes the other way: read checks the header and checksum, readWith passes the
 * payload to a decoder over Reader, and the decoder checks each value again. The caller's object
 * changes only after a complete decode, and a result other than Loaded tells it why there is
 * nothing to use.
 */
#include "scenes/world/art_cache.h"

#include "platform/core/atomic_file.h"
#include "platform/core/hasher.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <type_traits>

namespace qt::world {
namespace {

constexpr char kMagic[8] = {'Q', 'T', 'A', 'R', 'T', 'B', 'L', 'B'};
constexpr std::uint32_t kFormat = 2;             // 2: checksums by qt::Hasher; older files read as stale
constexpr std::size_t kMaxFileBytes = 64u << 20; // far above any of ours: bigger is not ours

// Copied to disk byte for byte, so field order, sizes and the machine's byte order are part of the
// format. The reserved field keeps the 64-bit fields aligned without hidden padding. A change here
// needs a new kFormat.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t reserved;
    std::uint64_t version;
    std::uint64_t payloadBytes;
    std::uint64_t checksum;
};

// Appends raw bytes with no tags or type marks, so a decoder must read the same types in the same
// order. Callers cast counts to fixed-width integers to keep the layout independent of the size of
// int or size_t.
class Writer {
  public:
    template <class T> void value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void bytes(const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
    void text(const std::string& s) {
        value(std::uint32_t(s.size()));
        bytes(s.data(), s.size());
    }
    std::string out;
};

// Every read checks what is left, so a short or lying payload fails instead of overrunning.
class Reader {
  public:
    // Keeps only a view; the bytes must outlive the reader.
    explicit Reader(std::string_view data) : data_(data) {}
    template <class T> bool value(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        return bytes(&v, sizeof v);
    }
    bool bytes(void* p, std::size_t n) {
        // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + n could for a
        // huge n.
        if (data_.size() - at_ < n) return false;
        if (n == 0) return true; // an empty vector's data() may be null, which memcpy must not see
        std::memcpy(p, data_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool text(std::string& s, std::size_t maxSize) {
        std::uint32_t size = 0;
        // The length comes from the file, so it is held against the caller's limit and the
        // remaining bytes before anything is allocated.
        if (!value(size) || size > maxSize || data_.size() - at_ < size) return false;
        s.assign(data_.data() + at_, size);
        at_ += size;
        return true;
    }
    std::size_t left() const { return data_.size() - at_; }

  private:
    std::string_view data_;
    std::size_t at_ = 0;
};

// Returns an empty string on success and the error text otherwise. The checksum covers the payload
// only; the header is checked field by field when read.
std::string write(const std::string& path, std::uint64_t version, const std::string& payload) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.version = version;
    h.payloadBytes = payload.size();
    h.checksum = hashOf(payload.data(), payload.size());
    std::string file(sizeof h, '\0');
    std::memcpy(file.data(), &h, sizeof h);
    file += payload;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Tests the error code, not the return value, which is also false when the directory already
    // exists.
    if (ec) return ec.message();
    std::string error;
    if (!writeFileAtomically(path, file, error)) return error;
    return {};
}

// The payload of a file of this version, checked whole before anything is decoded.
ArtCacheRead read(const std::string& path, std::uint64_t version, std::string& file,
                  std::string_view& payload, std::string& why) {
    std::error_code ec;
    // A failed existence check also gives false here, so it counts as Missing.
    if (!std::filesystem::exists(path, ec)) return ArtCacheRead::Missing;
    if (!readSmallFile(path, kMaxFileBytes, file))
        return why = "unreadable or too large", ArtCacheRead::Corrupt;
    Header h;
    // The size test must come before the copy, which would otherwise read past the end of a short
    // file.
    if (file.size() < sizeof h) return why = "shorter than its header", ArtCacheRead::Corrupt;
    std::memcpy(&h, file.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0)
        return why = "not an art cache file", ArtCacheRead::Corrupt;
    // Checked before size and checksum: a file of another format or version is out of date, not
    // damaged, and its other fields need not mean the same.
    if (h.format != kFormat || h.version != version) return ArtCacheRead::Stale;
    if (h.payloadBytes != file.size() - sizeof h) return why = "truncated", ArtCacheRead::Corrupt;
    // A view into file, valid only while the caller keeps that string unchanged.
    payload = std::string_view(file).substr(sizeof h);
    if (hashOf(payload.data(), payload.size()) != h.checksum)
        return why = "checksum mismatch", ArtCacheRead::Corrupt;
    return ArtCacheRead::Loaded;
}

// Reads the file and hands its payload to `decode`, which tells whether it made sense of it.
template <class Decode>
ArtCacheRead readWith(const std::string& path, std::uint64_t version, std::string& why, Decode decode) {
    // Lives here because payload and the reader point into it until decode returns.
    std::string file;
    std::string_view payload;
    const ArtCacheRead status = read(path, version, file, payload, why);
    if (status != ArtCacheRead::Loaded) return status;
    Reader r(payload);
    return decode(r) ? ArtCacheRead::Loaded : ArtCacheRead::Corrupt;
}

} // namespace

// An empty data directory gives an empty path rather than one starting at the file system's root.
std::string artCachePath(const std::string& dataDir, const std::string& name) {
    return dataDir.empty() ? std::string() : dataDir + "/art/" + name;
}

// The heights must number columns x rows, since the reader accepts no other length.
std::string writeCachedHeightField(const std::string& path, std::uint64_t version, const HeightField& f) {
    Writer w;
    w.value(std::int32_t(f.columns));
    w.value(std::int32_t(f.rows));
    w.value(f.cellSize);
    w.value(f.origin);
    w.bytes(f.heights.data(), f.heights.size() * sizeof(float));
    return write(path, version, w.out);
}

ArtCacheRead readCachedHeightField(const std::string& path, std::uint64_t version, HeightField& field,
                                   std::string& why) {
    return readWith(path, version, why, [&](Reader& r) {
        HeightField f;
        std::int32_t columns = 0, rows = 0;
        // Order matters: the limits on columns and rows come before their product, which then
        // stays small. A 3 x 2 field must have exactly 24 bytes left. Writing !(cellSize > 0) also
        // turns down NaN, which a plain <= 0 would let through.
        if (!r.value(columns) || !r.value(rows) || !r.value(f.cellSize) || !r.value(f.origin) ||
            columns < 2 || rows < 2 || columns > 4096 || rows > 4096 || !(f.cellSize > 0) ||
            !std::isfinite(f.cellSize) ||
            r.left() != std::size_t(columns) * std::size_t(rows) * sizeof(float))
            return why = "bad height field", false;
        f.columns = columns;
        f.rows = rows;
        f.heights.resize(std::size_t(columns) * std::size_t(rows));
        r.bytes(f.heights.data(), f.heights.size() * sizeof(float));
        for (float h : f.heights)
            if (!std::isfinite(h)) return why = "bad height field", false;
        // Moved out only now, so a rejected file leaves the caller's field as it was.
        field = std::move(f);
        return true;
    });
}

// The pointers must not be null. The reader accepts at most 256 clips, names up to 64 bytes and
// rates from 8000 to 192000, so clips beyond these limits cannot be read back.
std::string writeCachedClips(const std::string& path, std::uint64_t version,
                             const std::vector<const PcmClip*>& clips) {
    Writer w;
    w.value(std::uint32_t(clips.size()));
    for (const PcmClip* c : clips) {
        w.text(c->name);
        w.value(std::int32_t(c->sampleRate));
        w.value(std::uint64_t(c->samples.size()));
        w.bytes(c->samples.data(), c->samples.size() * sizeof(std::int16_t));
    }
    return write(path, version, w.out);
}

ArtCacheRead readCachedClips(const std::string& path, std::uint64_t version, std::vector<PcmClip>& clips,
                             std::string& why) {
    return readWith(path, version, why, [&](Reader& r) {
        std::uint32_t count = 0;
        // The limit keeps a wild count from allocating a huge list. The comma expression stores
        // the reason and then returns false.
        if (!r.value(count) || count > 256) return why = "bad clip list", false;
        std::vector<PcmClip> read(count);
        for (PcmClip& c : read) {
            std::int32_t rate = 0;
            std::uint64_t samples = 0;
            // Dividing the bytes left by the sample size avoids the overflow that multiplying a
            // 64-bit count could cause, and it bounds the resize below.
            if (!r.text(c.name, 64) || !r.value(rate) || !r.value(samples) || rate < 8000 || rate > 192000 ||
                samples > r.left() / sizeof(std::int16_t))
                return why = "bad clip", false;
            c.sampleRate = rate;
            c.samples.resize(samples);
            r.bytes(c.samples.data(), samples * sizeof(std::int16_t));
        }
        // Leftover bytes mean the decoder and the writer disagree on the layout, so the whole list
        // is refused.
        if (r.left() != 0) return why = "bytes after the last clip", false;
        clips = std::move(read);
        return true;
    });
}

// Gives a log line only for Corrupt and Stale. Loaded and Missing give an empty string, as a file
// not yet made is nothing unusual.
std::string artCacheNote(const std::string& path, ArtCacheRead read, const std::string& why) {
    switch (read) {
    case ArtCacheRead::Corrupt:
        return "art cache: " + path + " is corrupt (" + why + "); making it anew";
    case ArtCacheRead::Stale:
        return "art cache: " + path + " is from another version of the art; making it anew";
    case ArtCacheRead::Loaded:
    case ArtCacheRead::Missing:
        break;
    }
    return {};
}

} // namespace qt::world
