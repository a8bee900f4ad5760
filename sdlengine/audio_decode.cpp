// Engine library: sound files into the mixer's format. OGG Vorbis through
// libvorbisfile, WAV through SDL; other rates and channel counts through an
// SDL_AudioStream. Nothing here touches SDL's audio device or subsystem, so
// a worker thread may decode while the main thread plays.
#include "audio_decode.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
using audio::FrameBytes;
using audio::MixChannels;
using audio::MixRate;
using audio::Samples;

constexpr int BigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0; // ov_read's sample order
constexpr size_t PutBytes = 1 << 20; // SDL_AudioStreamPut takes an int length

// One ov_read of 16-bit samples in the machine's order; skips over a hole
// in the data (it reports one, then goes on). <= 0 at the end or on an error.
long ReadVorbis(OggVorbis_File* file, char* out, size_t bytes)
{
    int section = 0;
    long n;
    do
        n = ov_read(file, out, int(std::min<size_t>(bytes, INT_MAX)), BigEndian, 2, 1, &section);
    while (n == OV_HOLE);
    return n;
}

// `bytes` of interleaved samples in `format` into out, in the mixer's format.
// The sound keeps its length: as many frames as it lasts at the mixer's rate
// (the resampler may give a few frames more or fewer).
bool Convert(SDL_AudioFormat format, int channels, int rate, const uint8_t* data, size_t bytes,
             Samples& out)
{
    const size_t inFrameBytes = size_t(SDL_AUDIO_BITSIZE(format) / 8) * size_t(channels);
    if (inFrameBytes == 0 || rate <= 0 || channels > 8)
        return false;
    const uint64_t inFrames = bytes / inFrameBytes;
    const size_t frames = size_t((inFrames * MixRate + uint64_t(rate) / 2) / uint64_t(rate));
    if (format == AUDIO_S16SYS && rate == MixRate && channels <= 2)
    {
        // The game's own files: only a mono sound's samples doubled.
        const auto* in = reinterpret_cast<const int16_t*>(data);
        out.Data.resize(frames * MixChannels);
        if (channels == 2)
            std::memcpy(out.Data.data(), in, frames * FrameBytes);
        else
            for (size_t i = 0; i < frames; ++i)
                out.Data[2 * i] = out.Data[2 * i + 1] = in[i];
        return true;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format, Uint8(channels), rate, AUDIO_S16SYS, MixChannels, MixRate);
    if (!stream)
        return false;
    bool ok = true;
    for (size_t at = 0; ok && at < inFrames * inFrameBytes; at += PutBytes)
    {
        const size_t piece =
            std::min(PutBytes / inFrameBytes * inFrameBytes, size_t(inFrames * inFrameBytes - at));
        ok = SDL_AudioStreamPut(stream, data + at, int(piece)) == 0;
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    if (ok)
    {
        const int available = SDL_AudioStreamAvailable(stream);
        out.Data.resize(size_t(available) / sizeof(int16_t));
        const int got = SDL_AudioStreamGet(stream, out.Data.data(), available);
        ok = got >= 0;
        out.Data.resize(ok ? size_t(got) / FrameBytes * MixChannels : 0);
    }
    SDL_FreeAudioStream(stream);
    out.Data.resize(frames * MixChannels, 0);
    return ok;
}

std::shared_ptr<const Samples> DecodeVorbis(OggVorbis_File* file)
{
    const vorbis_info* info = ov_info(file, -1);
    if (!info || info->channels < 1 || info->rate <= 0)
        return nullptr;
    std::vector<char> pcm;
    const ogg_int64_t total = ov_pcm_total(file, -1);
    if (total > 0)
        pcm.reserve(size_t(total) * size_t(info->channels) * sizeof(int16_t));
    char buffer[16384];
    long n;
    while ((n = ReadVorbis(file, buffer, sizeof buffer)) > 0)
        pcm.insert(pcm.end(), buffer, buffer + n);
    if (n < 0 && pcm.empty())
        return nullptr; // broken from the start; a break later keeps what came before
    auto out = std::make_shared<Samples>();
    if (!Convert(AUDIO_S16SYS, info->channels, int(info->rate),
                 reinterpret_cast<const uint8_t*>(pcm.data()), pcm.size(), *out))
        return nullptr;
    return out;
}

std::shared_ptr<const Samples> DecodeWav(const std::string& fileName)
{
    SDL_AudioSpec layout;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(fileName.c_str(), &layout, &data, &bytes))
        return nullptr;
    auto out = std::make_shared<Samples>();
    const bool ok = Convert(layout.format, layout.channels, layout.freq, data, bytes, *out);
    SDL_FreeWAV(data);
    return ok ? out : nullptr;
}
} // namespace

namespace audio
{
std::shared_ptr<const Samples> DecodeFile(const std::string& fileName)
{
    OggVorbis_File file;
    if (ov_fopen(fileName.c_str(), &file) == 0)
    {
        std::shared_ptr<const Samples> out = DecodeVorbis(&file);
        ov_clear(&file);
        return out;
    }
    return DecodeWav(fileName);
}

std::unique_ptr<FileStream> FileStream::Open(const std::string& fileName)
{
    std::unique_ptr<FileStream> stream(new FileStream());
    if (ov_fopen(fileName.c_str(), &stream->file_) != 0)
    {
        stream->whole_ = DecodeFile(fileName);
        return stream->whole_ ? std::move(stream) : nullptr;
    }
    stream->vorbis_ = true;
    const vorbis_info* info = ov_info(&stream->file_, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0)
        return nullptr;
    if (info->channels != MixChannels || info->rate != MixRate)
    {
        stream->convert_ = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(info->channels), int(info->rate),
                                              AUDIO_S16SYS, MixChannels, MixRate);
        if (!stream->convert_)
            return nullptr;
        stream->piece_.resize(4096 * size_t(info->channels) * sizeof(int16_t));
    }
    return stream;
}

FileStream::~FileStream()
{
    if (convert_)
        SDL_FreeAudioStream(convert_);
    if (vorbis_)
        ov_clear(&file_);
}

bool FileStream::Feed()
{
    const long n = ReadVorbis(&file_, piece_.data(), piece_.size());
    return n > 0 && SDL_AudioStreamPut(convert_, piece_.data(), int(n)) == 0;
}

size_t FileStream::Read(int16_t* out, size_t frames)
{
    if (whole_)
    {
        const size_t n = std::min(frames, whole_->Frames() - position_);
        std::memcpy(out, whole_->Data.data() + position_ * MixChannels, n * FrameBytes);
        position_ += n;
        return n;
    }
    auto* bytes = reinterpret_cast<char*>(out);
    size_t done = 0;
    while (done < frames)
    {
        if (!convert_)
        {
            // ov_read gives whole frames; in the mixer's format already.
            const long n = ended_ ? 0
                                  : ReadVorbis(&file_, bytes + done * FrameBytes,
                                               (frames - done) * FrameBytes);
            if (n <= 0)
            {
                ended_ = true;
                break;
            }
            done += size_t(n) / FrameBytes;
            continue;
        }
        const int available = SDL_AudioStreamAvailable(convert_);
        if (available >= int(FrameBytes) || ended_)
        {
            const int want = int(std::min((frames - done) * FrameBytes, size_t(available)));
            const int got = want > 0 ? SDL_AudioStreamGet(convert_, bytes + done * FrameBytes,
                                                          want / int(FrameBytes) * int(FrameBytes))
                                     : 0;
            if (got <= 0)
                break;
            done += size_t(got) / FrameBytes;
            continue;
        }
        if (!Feed())
        {
            ended_ = true;
            SDL_AudioStreamFlush(convert_);
        }
    }
    return done;
}

void FileStream::Rewind()
{
    position_ = 0;
    if (!vorbis_)
        return;
    ov_pcm_seek(&file_, 0);
    if (convert_)
        SDL_AudioStreamClear(convert_);
    ended_ = false;
}
} // namespace audio
