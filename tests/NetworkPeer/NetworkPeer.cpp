// A participant of a network session for tests: one process holds one
// session, so a test that needs several runs this program once per extra
// participant and drives it through its standard input, one command a line,
// one answer a line (NetworkPeerProcess.h is the test's side):
//
//   open <Master|Client> <address> <port> <name>   ok | fail <code>
//   sync | close | readwrite                         ok | fail <code>
//   readonly <name>                                  ok | fail <code>
//   send <text>                                      ok | fail <code>
//   sendobj <file>       the file's first object as "KelmoOT" and its text
//   sendmat <name> <16 numbers>   a matrix object as "KelmoMG" and its text
//   wait <ms> <text>     ok once a message equal to text has arrived, else timeout
//   count                count <messages received>
//   received             received <n>, then n lines "msg <text>"
//   dump <file>          ok: every message received so far, concatenated
//   exit
//
// Texts are escaped: \n, \t, \\ and \xHH. Standard input closed, or two
// minutes gone, ends the program, so a test that dies leaves no peer behind.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "NCom.h"
#include "NetworkPeerEscape.h"
#include "vp.h"
#include "vp_callback_io.h"

namespace {

std::mutex Lock;
std::condition_variable Arrived;
std::vector<std::string> Messages;

void Received(const char *Text, int Length)
{
    std::lock_guard<std::mutex> lock(Lock);
    Messages.emplace_back(Text, static_cast<size_t>(Length));
    Arrived.notify_all();
}

VornBType SendBlock(int, const char *Block, int)
{
    return NComSendMessage(Block) == 0 ? TRUE : FALSE;
}

std::string Result(int Code)
{
    return Code == 0 ? "ok" : "fail " + std::to_string(NComLastErrorCode());
}

// The tag, then the object's text through the kernel's callback stream.
std::string SendObject(const char *Tag, const VPObjectStruct *Obj)
{
    if (NComSyncClients() != 0 || NComSendMessage(Tag) != 0)
        return Result(-1);
    const int h = VPOpenStreamFromCallBackIO(nullptr, SendBlock, 2, TRUE, FALSE);
    if (h < 0)
        return "fail stream";
    const bool put = VPPutObjectToHandler(h, Obj) != FALSE;
    VPCloseStream(h, TRUE);
    return put && VPHasError() == nullptr ? "ok" : "fail write";
}

std::string Run(const std::string &Command, std::istringstream &Args)
{
    std::string rest;
    if (Command == "open") {
        std::string role, address, name;
        int port = 0;
        Args >> role >> address >> port >> std::ws;
        std::getline(Args, name);
        return Result(NComOpenConnectionForApp(name.c_str(), address.c_str(), port, role.c_str()));
    }
    if (Command == "sync")
        return Result(NComSyncClients());
    if (Command == "close")
        return Result(NComCloseConnection());
    if (Command == "readwrite")
        return Result(NComClearReadOnlyMode());
    // One space parts the command from its text, which may begin with spaces.
    if (Args.peek() == ' ')
        Args.get();
    std::getline(Args, rest);
    if (Command == "readonly")
        return Result(NComSetReadOnlyMode(rest.c_str()));
    if (Command == "send")
        return Result(NComSendMessage(network_peer::Unescape(rest).c_str()));
    if (Command == "sendobj") {
        VPObjectStruct *obj = VPGetDataFile(rest.c_str());
        if (obj == nullptr)
            return "fail file";
        const std::string result = SendObject("KelmoOT", obj);
        VPFreeObjectList(obj);
        return result;
    }
    if (Command == "sendmat") {
        std::istringstream in(rest);
        std::string name;
        VornHmgnMatType m;
        in >> name;
        for (int i = 0; i < 16; ++i)
            in >> m[i / 4][i % 4];
        if (!in)
            return "fail matrix";
        VPObjectStruct *obj = VPGenMatObject(name.c_str(), m, nullptr);
        const std::string result = SendObject("KelmoMG", obj);
        VPFreeObject(obj);
        return result;
    }
    if (Command == "wait") {
        std::istringstream in(rest);
        int ms = 0;
        in >> ms;
        if (in.peek() == ' ')
            in.get();
        std::string text;
        std::getline(in, text);
        text = network_peer::Unescape(text);
        std::unique_lock<std::mutex> lock(Lock);
        const bool seen = Arrived.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            for (const std::string &m : Messages) {
                if (m == text)
                    return true;
            }
            return false;
        });
        return seen ? "ok" : "timeout";
    }
    std::lock_guard<std::mutex> lock(Lock);
    if (Command == "count")
        return "count " + std::to_string(Messages.size());
    if (Command == "received") {
        std::string out = "received " + std::to_string(Messages.size());
        for (const std::string &m : Messages)
            out += "\nmsg " + network_peer::Escape(m);
        return out;
    }
    if (Command == "dump") {
        FILE *f = std::fopen(rest.c_str(), "wb");
        if (f == nullptr)
            return "fail file";
        for (const std::string &m : Messages)
            std::fwrite(m.data(), 1, m.size(), f);
        return std::fclose(f) == 0 ? "ok" : "fail file";
    }
    return "fail command";
}

} // namespace

int main()
{
    alarm(120);
    NComSetRecvCallBack(Received);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream args(line);
        std::string command;
        args >> command;
        if (command == "exit")
            break;
        std::cout << Run(command, args) << std::endl;
    }
    NComCloseConnection();
    return 0;
}
