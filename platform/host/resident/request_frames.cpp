/*
 * Answers the requests buffered from one connection and leaves sending the replies to the caller.
 * AnswerRequestFrames steps through the buffer by offset, checks each header before it touches the
 * payload, and hands peeks to AnswerPeek and interrupts to AnswerInterrupt, which return finished
 * reply frames. An unload gets no reply here: it ends the walk with true, unless CallerGone finds
 * that the peer has left.
 */
#include "platform/host/resident/request_frames.h"

#include "platform/host/resident/interrupt_wire.h"

#include <cerrno>
#include <sys/socket.h>

namespace platform::host {

namespace {

std::string AnswerPeek(const ResidentImage& image, const std::uint8_t* payload) {
    std::size_t offset = wire::GetWord(payload);
    // Bytes past the image read as 0: with a 10-byte image and offset 9, byte 9 is real and byte
    // 10 is 0.
    auto byteAt = [&](std::size_t at) -> std::uint8_t { return at < image.size() ? image[at] : 0; };
    std::string word;
    wire::PutWord(word, MakeWord(byteAt(offset + 1), byteAt(offset)));
    return wire::MakeFrame(wire::FrameType::peekReply, word);
}

std::string AnswerInterrupt(const ResidentHandler& handler, const std::uint8_t* payload,
                            std::size_t length) {
    ResidentCall call;
    wire::GetRegisters(payload, call.registers);
    Registers before = call.registers;
    // The subtraction needs length to be at least registerBytes; the PayloadFits test in
    // AnswerRequestFrames has to hold before this is called.
    call.text = {payload + wire::registerBytes, length - wire::registerBytes};
    try {
        if (handler)
            handler(call);
    } catch (...) {
        call.registers = before; // the call is dropped, the caller goes on
    }
    std::string registers;
    wire::PutRegisters(registers, call.registers);
    return wire::MakeFrame(wire::FrameType::interruptReply, registers);
}

// True when the peer has closed its end: a caller that gave up waiting (the
// program was stopped) has been told its unload failed, so it is not made.
bool CallerGone(int fd) {
    char byte;
    ssize_t got;
    do
        got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    while (got < 0 && errno == EINTR);
    return got == 0;
}

} // namespace

bool AnswerRequestFrames(std::string& in, std::string& out, bool& broken, bool& answered, int fd,
                         const ResidentImage& image, const ResidentHandler& handler) {
    answered = false;
    std::size_t at = 0;
    bool unload = false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(in.data());
    while (!unload && in.size() - at >= wire::headerBytes) {
        const std::uint8_t* frame = bytes + at;
        auto type = static_cast<wire::FrameType>(frame[1]);
        std::size_t length = wire::GetWord(frame + 2);
        bool request = type == wire::FrameType::peekRequest ||
                       type == wire::FrameType::interruptRequest ||
                       type == wire::FrameType::unloadRequest;
        if (frame[0] != wire::frameMagic || !request || !wire::PayloadFits(type, length)) {
            broken = true;
            return false;
        }
        if (in.size() - at < wire::headerBytes + length)
            break;
        const std::uint8_t* payload = frame + wire::headerBytes;
        if (type == wire::FrameType::peekRequest)
            out += AnswerPeek(image, payload);
        else if (type == wire::FrameType::interruptRequest)
            out += AnswerInterrupt(handler, payload, length);
        else
            unload = !CallerGone(fd);
        at += wire::headerBytes + length;
        answered = true;
    }
    // Erasing waits until the walk is over because bytes points into in; whatever follows the last
    // consumed frame moves to the front.
    in.erase(0, at);
    return unload;
}

} // namespace platform::host
