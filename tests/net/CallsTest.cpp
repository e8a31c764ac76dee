// The fourteen remote calls: their ids, the bytes of one message of each, the lines each logs on the
// wrong side, and the networked unit's synchronised values.
#include <bit>
#include <cstring>

#include "NetBattleFixture.h"

namespace kestrune::nettest {
namespace {

// An encoder of our own, so that the layer's writer is checked rather than reused.
Bytes Packed(std::uint32_t v) {
    // Seven bits go into each byte, lowest first, and the high bit says that more follow. 300 is
    // 0x12C: its low seven bits 0x2C become 0xAC, then 0x02 ends the number. The loop tests at its
    // end so that 0 still gives one byte, and a full 32-bit value takes five.
    Bytes b;
    do {
        std::uint8_t byte = v & 0x7F;
        v >>= 7;
        // v has already been shifted here, so the mark is set only if bits remain for another
        // byte.
        if (v) byte |= 0x80;
        b.push_back(byte);
    } while (v);
    return b;
}
Bytes F(float f) {
    // The bits of the float are taken unchanged and written lowest byte first, whatever the byte
    // order of the machine. 1.0f is 0x3F800000 and gives 00 00 80 3F.
    const auto u = std::bit_cast<std::uint32_t>(f);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes V3(float x, float y, float z) { return Cat({F(x), F(y), F(z)}); }
Bytes Str(const std::string& s) {
    // The packed length comes first and there is no closing zero: "Knight" is the byte 6 followed
    // by its six letters.
    return Cat({Packed(static_cast<std::uint32_t>(s.size())), Bytes(s.begin(), s.end())});
}
Bytes Bool(bool b) { return {static_cast<std::uint8_t>(b ? 1 : 0)}; }
// A whole message: length (of what follows the first four bytes), type, call id, sender, arguments.
Bytes Msg(std::uint16_t type, std::uint32_t id, std::uint32_t sender, const Bytes& args) {
    const Bytes body = Cat({Packed(id), Packed(sender), args});
    // The length takes two bytes, low one first, so the body must stay below 65536 bytes. The
    // second type byte is fixed at 0, so this helper serves only types below 256. The tests use 2
    // and 5.
    return Cat({{static_cast<std::uint8_t>(body.size()), static_cast<std::uint8_t>(body.size() >> 8),
                 static_cast<std::uint8_t>(type), 0},
                body});
}
// A recorded message keeps its header fields apart from its content, so the header is rebuilt here
// to compare all the bytes with those from Msg.
Bytes Whole(const Message& m) {
    return Cat({{static_cast<std::uint8_t>(m.length), static_cast<std::uint8_t>(m.length >> 8),
                 static_cast<std::uint8_t>(m.type), static_cast<std::uint8_t>(m.type >> 8)},
                m.content});
}

// The class declares its id as a signed number, while the expected value is written unsigned, as a
// hash is usually read.
struct CallCase {
    const char* qualifiedName;
    std::int32_t id;
    std::uint32_t expected;
};
// The ids are written out as numbers because both peers must agree on them. Renaming a class or a
// call changes its hash, and the table then fails instead of following the change. Commands come
// first, then the client calls.
const CallCase kCalls[] = {
    {"CharacterManagerMultiplayer:Cmd:CmdSpawnUnit", CharacterManagerMultiplayer::kCmdSpawnUnit, 0xA546AAA9},
    {"CharacterManagerMultiplayer:Cmd:CmdEnemyUnitKilled", CharacterManagerMultiplayer::kCmdEnemyUnitKilled,
     0x93460C53},
    {"CharacterManagerMultiplayer:Cmd:CmdSpawnExplosion", CharacterManagerMultiplayer::kCmdSpawnExplosion, 0x24325110},
    {"CharacterMultiplayer:Cmd:CmdGoToClickedPosition", CharacterMultiplayer::kCmdGoToClickedPosition, 0xFEBF2BDC},
    {"ArcherMultiplayer:Cmd:CmdShoot", ArcherMultiplayer::kCmdShoot, 0xBA843668},
    {"CharacterManagerMultiplayer:Rpc:RpcAddTags", CharacterManagerMultiplayer::kRpcAddTags, 0xF92BC14E},
    {"CharacterManagerMultiplayer:Rpc:RpcEnemyUnitKilled", CharacterManagerMultiplayer::kRpcEnemyUnitKilled,
     0x483D01BD},
    {"CharacterMultiplayer:Rpc:RpcSetClosestCastle", CharacterMultiplayer::kRpcSetClosestCastle, 0x787C6036},
    {"CharacterMultiplayer:Rpc:RpcSetCurrentTarget", CharacterMultiplayer::kRpcSetCurrentTarget, 0x9DBBB3EF},
    {"CharacterMultiplayer:Rpc:RpcChangeDestination", CharacterMultiplayer::kRpcChangeDestination, 0x1A010E57},
    {"CharacterMultiplayer:Rpc:RpcSetAnimation", CharacterMultiplayer::kRpcSetAnimation, 0x8401FD89},
    {"CharacterMultiplayer:Rpc:RpcResumeAgent", CharacterMultiplayer::kRpcResumeAgent, 0xDFFD49B1},
    {"ArcherMultiplayer:Rpc:RpcAssignArrow", ArcherMultiplayer::kRpcAssignArrow, 0x6305924D},
    {"GameManagerMultiplayer:Rpc:RpcEndBattle", GameManagerMultiplayer::kRpcEndBattle, 0x89BFD7BE},
};

// Checks each id three ways: the constant in the class, the hash of the name computed now, and the
// handler found under it in the table of its class.
TEST(CallIdTest, EveryIdIsTheHashOfItsQualifiedNameAndReachesOnlyItsOwnHandler) {
    RegisterGameClasses();
    for (const CallCase& c : kCalls) {
        // The cast is needed because ids such as 0xA546AAA9 are above the signed range and are
        // held as negative numbers.
        EXPECT_EQ(static_cast<std::uint32_t>(c.id), c.expected) << c.qualifiedName;
        EXPECT_EQ(engine::NetworkStringHash(c.qualifiedName), c.expected) << c.qualifiedName;
        const std::string_view name(c.qualifiedName);
        // The middle part of the qualified name decides which of the two handler tables is
        // searched. The class is the part before the first colon, the call the part after the
        // last.
        const bool command = name.find(":Cmd:") != std::string_view::npos;
        const std::string cls(name.substr(0, name.find(':')));
        // GameManagerMultiplayer is what remains when no other name matches, so a call of a
        // further class in the table needs its own branch here.
        const std::type_index type = cls == "CharacterManagerMultiplayer"
                                         ? std::type_index(typeid(CharacterManagerMultiplayer))
                                     : cls == "CharacterMultiplayer" ? std::type_index(typeid(CharacterMultiplayer))
                                     : cls == "ArcherMultiplayer"    ? std::type_index(typeid(ArcherMultiplayer))
                                                                     : std::type_index(typeid(GameManagerMultiplayer));
        const auto* entry =
            command ? engine::NetworkBehaviour::FindCommand(type, c.id) : engine::NetworkBehaviour::FindRpc(type, c.id);
        ASSERT_TRUE(entry) << c.qualifiedName;
        EXPECT_EQ(entry->name, std::string(name.substr(name.rfind(':') + 1)));
        // The other kind's table, and another class, do not know it.
        EXPECT_FALSE(command ? engine::NetworkBehaviour::FindRpc(type, c.id)
                             : engine::NetworkBehaviour::FindCommand(type, c.id));
        // A class that does not own the call must not find it, even though the id itself is valid
        // elsewhere.
        EXPECT_FALSE(engine::NetworkBehaviour::FindRpc(typeid(MobileMultiplayer), c.id));
        EXPECT_EQ(engine::NetworkClasses::ChannelOf(cls), 0);
    }
    // The same call under another class or kind is another id.
    EXPECT_NE(engine::NetworkCallId("CharacterMultiplayer:Cmd:CmdSpawnUnit"),
              CharacterManagerMultiplayer::kCmdSpawnUnit);
    EXPECT_NE(engine::NetworkCallId("CharacterManagerMultiplayer:Rpc:CmdSpawnUnit"),
              CharacterManagerMultiplayer::kCmdSpawnUnit);
}

// No server or client is started, so both ends of every call are on the wrong side. Sending and
// receiving must each log one line and do nothing else.
TEST(WrongSideTest, EachCallLogsItsOwnLineWhereItCannotRunAndReadsNothing) {
    engine::World::Get().Reset();
    engine::app::RegisterEngineModules();
    RegisterGameClasses();
    GameObject* go = GameObject::Create("Bare");
    auto* deployment = go->AddComponent<CharacterManagerMultiplayer>();
    auto* unit = go->AddComponent<CharacterMultiplayer>();
    auto* archer = go->AddComponent<ArcherMultiplayer>();
    auto* battle = go->AddComponent<GameManagerMultiplayer>();
    using Invoke = void (*)(engine::NetworkBehaviour*, engine::NetworkReader&);
    // send goes through the function that game code calls, invoke through the handler that an
    // arriving message reaches. command only selects the wording expected in the log.
    struct Case {
        const char* name;
        std::function<void()> send;
        Invoke invoke;
        engine::NetworkBehaviour* target;
        bool command;
    };
    const Vector3 p(1, 0, 2);
    const Case cases[] = {
        {"CmdSpawnUnit", [&] { deployment->CallCmdSpawnUnit(p, 1); }, &CharacterManagerMultiplayer::InvokeCmdSpawnUnit,
         deployment, true},
        {"CmdEnemyUnitKilled", [&] { deployment->CallCmdEnemyUnitKilled("a", "b"); },
         &CharacterManagerMultiplayer::InvokeCmdEnemyUnitKilled, deployment, true},
        {"CmdSpawnExplosion", [&] { deployment->CallCmdSpawnExplosion(p); },
         &CharacterManagerMultiplayer::InvokeCmdSpawnExplosion, deployment, true},
        {"CmdGoToClickedPosition", [&] { unit->CallCmdGoToClickedPosition(p); },
         &CharacterMultiplayer::InvokeCmdGoToClickedPosition, unit, true},
        {"CmdShoot", [&] { archer->CallCmdShoot(engine::Quaternion::identity); }, &ArcherMultiplayer::InvokeCmdShoot,
         archer, true},
        {"RpcAddTags", [&] { deployment->CallRpcAddTags(go, "a", "b", "c", engine::Color::red); },
         &CharacterManagerMultiplayer::InvokeRpcAddTags, deployment, false},
        {"RpcEnemyUnitKilled", [&] { deployment->CallRpcEnemyUnitKilled("a", "b"); },
         &CharacterManagerMultiplayer::InvokeRpcEnemyUnitKilled, deployment, false},
        {"RpcSetClosestCastle", [&] { unit->CallRpcSetClosestCastle(p, 1); },
         &CharacterMultiplayer::InvokeRpcSetClosestCastle, unit, false},
        {"RpcSetCurrentTarget", [&] { unit->CallRpcSetCurrentTarget(NetworkId{3}); },
         &CharacterMultiplayer::InvokeRpcSetCurrentTarget, unit, false},
        {"RpcChangeDestination", [&] { unit->CallRpcChangeDestination(2); },
         &CharacterMultiplayer::InvokeRpcChangeDestination, unit, false},
        {"RpcSetAnimation", [&] { unit->CallRpcSetAnimation("Attacking", true); },
         &CharacterMultiplayer::InvokeRpcSetAnimation, unit, false},
        {"RpcResumeAgent", [&] { unit->CallRpcResumeAgent(); }, &CharacterMultiplayer::InvokeRpcResumeAgent, unit,
         false},
        {"RpcAssignArrow", [&] { archer->CallRpcAssignArrow(go); }, &ArcherMultiplayer::InvokeRpcAssignArrow, archer,
         false},
        {"RpcEndBattle", [&] { battle->CallRpcEndBattle(1, 0, 2, 3, 4); }, &GameManagerMultiplayer::InvokeRpcEndBattle,
         battle, false},
    };
    // Thirteen bytes that a handler could read. If one touched them before checking its side, the
    // reader's position would no longer be 0.
    const Bytes args = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D};
    for (const Case& c : cases) {
        const std::string name = c.name;
        {
            // Each half has a capture of its own, so the line logged by sending cannot be mistaken
            // for the one logged by the handler.
            engine::LogCapture log;
            c.send();
            // The two halves name opposite sides: sending CmdShoot reports "called on server", its
            // handler "called on client". For the client calls it is the reverse.
            const std::string line = c.command ? "Command function " + name + " called on server."
                                               : "RPC Function " + name + " called on client.";
            EXPECT_EQ(log.lines(), std::vector<std::string>{line}) << name;
        }
        {
            engine::LogCapture log;
            engine::NetworkReader reader(args);
            c.invoke(c.target, reader);
            const std::string line =
                c.command ? "Command " + name + " called on client." : "RPC " + name + " called on server.";
            EXPECT_EQ(log.lines(), std::vector<std::string>{line}) << name;
            EXPECT_EQ(reader.position(), 0u) << name;
        }
    }
    // The table sends a change of destination to 2, so a body that ran in spite of the check would
    // have left its mark here.
    EXPECT_EQ(unit->destination, 0);  // no body ran
    engine::World::Get().Reset();
}

// Makes each client call once on the host and compares the complete recorded message, header
// included, with bytes put together by the encoder above.
TEST_F(HostBattle, ClientCallsGoOutAsTheirMessagesFromTheHost) {
    Join();
    GameObject* own = Own();
    auto* deployment = OwnDeployment();
    GameObject* knight = SpawnUnit("Multiplayer/Units/Knight", Vector3(-10, 0, 0), true);
    GameObject* archerUnit = SpawnUnit("Multiplayer/Units/Archer", Vector3(-12, 0, 3), true);
    auto* unit = knight->GetComponent<CharacterMultiplayer>();
    auto* archer = archerUnit->GetComponent<ArcherMultiplayer>();
    // Only the calls the test makes: the units' own decisions would add theirs.
    unit->SetEnabled(false);
    archerUnit->GetComponent<CharacterMultiplayer>()->SetEnabled(false);
    archer->SetEnabled(false);
    Frame();
    // The frame before lets the spawn traffic go out, and this throws it away, so each case starts
    // with an empty record.
    Sent();
    const std::uint32_t ownId = IdOf(own), knightId = IdOf(knight), archerId = IdOf(archerUnit);
    // sender is the network id of the object that carries the calling component: the player object
    // for the deployment and the battle manager, the unit itself for the others.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::int32_t id;
        std::uint32_t sender;
        Bytes args;
    };
    // Arguments follow in the order of the call. Objects travel as their network id, with 0 for
    // none, and the count -1 is packed as the unsigned 0xFFFFFFFF, which takes five bytes.
    const Case cases[] = {
        {"RpcAddTags",
         [&] {
             deployment->CallRpcAddTags(knight, "Player 1 unit", "Player 2 unit", "Player 2 castle",
                                        engine::Color(1, 0, 0, 1));
         },
         CharacterManagerMultiplayer::kRpcAddTags, ownId,
         Cat({Packed(knightId), Str("Player 1 unit"), Str("Player 2 unit"), Str("Player 2 castle"), F(1), F(0), F(0),
              F(1)})},
        {"RpcEnemyUnitKilled", [&] { deployment->CallRpcEnemyUnitKilled("Player 2 unit", "Knight"); },
         CharacterManagerMultiplayer::kRpcEnemyUnitKilled, ownId, Cat({Str("Player 2 unit"), Str("Knight")})},
        {"RpcSetClosestCastle", [&] { unit->CallRpcSetClosestCastle(Vector3(53, 0, -6.5f), 2); },
         CharacterMultiplayer::kRpcSetClosestCastle, knightId, Cat({V3(53, 0, -6.5f), Packed(2)})},
        {"RpcSetCurrentTarget", [&] { unit->CallRpcSetCurrentTarget(NetworkId{300}); },
         CharacterMultiplayer::kRpcSetCurrentTarget, knightId, Packed(300)},
        {"RpcChangeDestination", [&] { unit->CallRpcChangeDestination(4); },
         CharacterMultiplayer::kRpcChangeDestination, knightId, Packed(4)},
        {"RpcSetAnimation", [&] { unit->CallRpcSetAnimation("Attacking", true); },
         CharacterMultiplayer::kRpcSetAnimation, knightId, Cat({Str("Attacking"), Bool(true)})},
        {"RpcResumeAgent", [&] { unit->CallRpcResumeAgent(); }, CharacterMultiplayer::kRpcResumeAgent, knightId, {}},
        {"RpcAssignArrow", [&] { archer->CallRpcAssignArrow(knight); }, ArcherMultiplayer::kRpcAssignArrow, archerId,
         Packed(knightId)},
        {"RpcAssignArrow of nothing", [&] { archer->CallRpcAssignArrow(nullptr); }, ArcherMultiplayer::kRpcAssignArrow,
         archerId, Packed(0)},
        {"RpcEndBattle", [&] { OwnManager()->CallRpcEndBattle(1.5f, 0, 61.25f, 3, -1); },
         GameManagerMultiplayer::kRpcEndBattle, ownId, Cat({F(1.5f), F(0), F(61.25f), Packed(3), Packed(0xFFFFFFFFu)})},
    };
    for (const Case& c : cases) {
        c.call();
        // Messages are looked for only after a frame has run. Taking the record then also empties
        // it for the next case.
        Frame();
        const auto calls = CallsWithId(Sent(), c.id);
        ASSERT_EQ(calls.size(), 1u) << c.name;
        // 2 is the message type of a call to the clients. The commands checked further down have
        // type 5.
        EXPECT_EQ(Whole(calls[0]), Msg(2, static_cast<std::uint32_t>(c.id), c.sender, c.args)) << c.name;
    }
    // No argument bytes at all: four header bytes, the five of the id, the sender.
    unit->CallRpcResumeAgent();
    Frame();
    const auto resume = CallsWithId(Sent(), CharacterMultiplayer::kRpcResumeAgent);
    ASSERT_EQ(resume.size(), 1u);
    // The id 0xDFFD49B1 needs more than 28 bits and so takes five packed bytes. The length leaves
    // out the four header bytes.
    EXPECT_EQ(resume[0].length, 5u + Packed(knightId).size());
}

// The host is the server itself, so a command made there is a plain function call. What it sets is
// visible on return, while the client call it triggers arrives only in a later frame.
TEST_F(HostBattle, AServerCommandMadeOnTheHostRunsAtOnceAndBuildsNoMessage) {
    Join();
    Sent();
    GameObject* knight = SpawnUnit("Multiplayer/Units/Knight", Vector3(-10, 0, 0), true);
    auto* unit = knight->GetComponent<CharacterMultiplayer>();
    CharacterManagerMultiplayer::selectionMode = true;  // else the order ends as soon as the unit stands
    Frame();                                            // the unit's set-up clears goingToClickedPos
    unit->CallCmdGoToClickedPosition(Vector3(-20, 0, 5));
    EXPECT_TRUE(unit->goingToClickedPos);  // in the same call
    EXPECT_EQ(unit->clickedPosition, Vector3(-20, 0, 5));
    EXPECT_NE(unit->destination, 3);  // the client call it makes comes after the sending code
    Frame();
    EXPECT_EQ(unit->destination, 3);
    EXPECT_TRUE(CallsWithId(Sent(), CharacterMultiplayer::kCmdGoToClickedPosition).empty());
}

// The same comparison for the other direction: commands made on a client are recorded as messages
// to the host and carry the id of the object they were made on.
TEST_F(ClientBattle, ServerCommandsGoOutAsTheirMessagesFromTheClient) {
    ArriveAsPlayer2();
    Sent();
    const Bytes unitState = BlankUnitState();
    SpawnFromHost(10, 1, Vector3(20, 0, 0), 1, {unitState});      // a knight of this client
    SpawnFromHost(11, 2, Vector3(22, 0, 2), 1, {unitState, {}});  // an archer of this client
    Frame(2);
    auto* deployment = OwnDeployment();
    // The objects were made from messages, so they can be looked up only after the frames above
    // have handled these.
    auto* knight = engine::NetworkClient::FindLocalObject(10)->gameObject()->GetComponent<CharacterMultiplayer>();
    auto* archer = engine::NetworkClient::FindLocalObject(11)->gameObject()->GetComponent<ArcherMultiplayer>();
    struct Case {
        const char* name;
        std::function<void()> call;
        std::int32_t id;
        std::uint32_t sender;
        Bytes args;
    };
    // Deliberately not of length 1: 0.25 + 0.5625 is 0.8125. A writer that normalised the rotation
    // would send other bytes than the raw components expected here.
    const engine::Quaternion q(0, 0.5f, 0, 0.75f);
    // CmdEnemyUnitKilled is reached through enemyUnitKilled, the function used for reporting a
    // kill, which on a client has to end in exactly one command. The other cases call the sending
    // function directly.
    const Case cases[] = {
        {"CmdSpawnUnit", [&] { deployment->CallCmdSpawnUnit(Vector3(12.5f, 0, -4), 3); },
         CharacterManagerMultiplayer::kCmdSpawnUnit, kOwnPlayerId, Cat({V3(12.5f, 0, -4), Packed(3)})},
        {"CmdEnemyUnitKilled", [&] { deployment->enemyUnitKilled("Player 1 unit", "Giant"); },
         CharacterManagerMultiplayer::kCmdEnemyUnitKilled, kOwnPlayerId, Cat({Str("Player 1 unit"), Str("Giant")})},
        {"CmdSpawnExplosion", [&] { deployment->CallCmdSpawnExplosion(Vector3(-8, 0, 1)); },
         CharacterManagerMultiplayer::kCmdSpawnExplosion, kOwnPlayerId, V3(-8, 0, 1)},
        {"CmdGoToClickedPosition", [&] { knight->CallCmdGoToClickedPosition(Vector3(30, 0, 10)); },
         CharacterMultiplayer::kCmdGoToClickedPosition, 10, V3(30, 0, 10)},
        {"CmdShoot", [&] { archer->CallCmdShoot(q); }, ArcherMultiplayer::kCmdShoot, 11,
         Cat({F(0), F(0.5f), F(0), F(0.75f)})},
    };
    for (const Case& c : cases) {
        c.call();
        Frame();
        const auto calls = CallsWithId(Sent(), c.id);
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(Whole(calls[0]), Msg(5, static_cast<std::uint32_t>(c.id), c.sender, c.args)) << c.name;
    }
    // The copy of a Player 1 unit (no authority here) sends nothing.
    SpawnFromHost(12, 2, Vector3(-22, 0, 2), 0, {unitState, {}});
    Frame();
    // The command is refused on the sending side, so nothing reaches the host at all.
    engine::NetworkClient::FindLocalObject(12)->gameObject()->GetComponent<ArcherMultiplayer>()->CallCmdShoot(q);
    Frame();
    EXPECT_TRUE(CallsWithId(Sent(), ArcherMultiplayer::kCmdShoot).empty());
}

// dirty is the mask set before writing, initial asks for the whole state, and changed is the value
// OnSerialize must return.
struct SyncCase {
    const char* what;
    std::uint32_t dirty;
    bool initial;
    Bytes bytes;
    bool changed;
};

// The mask has 1 for clickedPosition, 2 for currentTargetPosition, 4 for goingToClickedPos and 8
// for lives. The values follow from the lowest bit up, so 5 means the clicked position and then
// the flag.
TEST(SyncValuesTest, SerialiseWritesTheMaskAndTheDirtyValuesInOrder) {
    const Vector3 clicked(1, 2, 3), target(4, 5, 6);
    // With nothing dirty the mask byte 0 is still written, but the result is false. The initial
    // state has no mask and is complete although its dirty value is 0.
    const SyncCase cases[] = {
        {"nothing dirty", 0, false, {0x00}, false},
        {"only goingToClickedPos", 4, false, {0x04, 0x01}, true},
        {"clickedPosition and goingToClickedPos", 5, false, Cat({{0x05}, V3(1, 2, 3), Bool(true)}), true},
        {"all three", 7, false, Cat({{0x07}, V3(1, 2, 3), V3(4, 5, 6), Bool(true)}), true},
        {"lives", 8, false, Cat({{0x08}, F(42.5f)}), true},
        // The whole state: the three values, lives, destination, target (none), "Attacking", castle piece
        // (none), its position, the three tags and the bar colour.
        {"initial state", 0, true,
         Cat({V3(1, 2, 3), V3(4, 5, 6), Bool(true), F(42.5f), Packed(2), Packed(0), Bool(false), Packed(0xFFFFFFFFu),
              V3(0, 0, 0), Str(""), Str("Player 2 unit"), Str("Player 2 castle"), F(1), F(1), F(1), F(1)}),
         true},
    };
    for (const SyncCase& c : cases) {
        // A new unit for each case, with its fields set directly and not through the setters, so
        // that only the bits given by SetDirtyBit are marked.
        CharacterMultiplayer unit;
        unit.clickedPosition = clicked;
        unit.currentTargetPosition = target;
        unit.goingToClickedPos = true;
        unit.lives = 42.5f;
        unit.destination = 2;
        unit.attackTag = "Player 2 unit";
        unit.attackCastleTag = "Player 2 castle";
        unit.SetDirtyBit(c.dirty);
        engine::NetworkWriter w;
        EXPECT_EQ(unit.OnSerialize(w, c.initial), c.changed) << c.what;
        EXPECT_EQ(w.data(), c.bytes) << c.what;
    }
}

// Reading must follow the same layout as writing, and a message that ends too soon must leave the
// unit as it was.
TEST(SyncValuesTest, DeserialiseReadsOnlyWhatTheMaskSays) {
    const Vector3 before(9, 9, 9);
    struct Case {
        const char* what;
        Bytes bytes;
        bool initial;
        Vector3 clicked, target;
        bool going;
    };
    // In the shortened mask 5 message the position is complete and only the flag is missing, yet
    // the position must not be taken either. So all values have to be read before the first is
    // stored.
    const Case cases[] = {
        {"mask 0", {0x00}, false, before, before, false},
        {"mask 4", {0x04, 0x01}, false, before, before, true},
        {"mask 5", Cat({{0x05}, V3(1, 2, 3), Bool(true)}), false, Vector3(1, 2, 3), before, true},
        {"initial",
         Cat({V3(1, 2, 3), V3(4, 5, 6), Bool(true), F(50), Packed(4), Packed(0), Bool(true), Packed(3), V3(7, 0, 7),
              Str("Player 1 unit"), Str("Player 2 unit"), Str("Player 2 castle"), F(1), F(0), F(0), F(1)}),
         true, Vector3(1, 2, 3), Vector3(4, 5, 6), true},
        {"initial cut short changes nothing", Cat({V3(1, 2, 3), V3(4, 5, 6), Bool(true), F(50)}), true, before, before,
         false},
        {"mask 5 cut short changes nothing", Cat({{0x05}, V3(1, 2, 3)}), false, before, before, false},
    };
    for (const Case& c : cases) {
        CharacterMultiplayer unit;
        // 9, 9, 9 appears in none of the messages, so a value that was left alone can be told from
        // one that was read, even from a zero.
        unit.clickedPosition = unit.currentTargetPosition = before;
        engine::NetworkReader r(c.bytes);
        unit.OnDeserialize(r, c.initial);
        EXPECT_EQ(unit.clickedPosition, c.clicked) << c.what;
        EXPECT_EQ(unit.currentTargetPosition, c.target) << c.what;
        EXPECT_EQ(unit.goingToClickedPos, c.going) << c.what;
    }
    // The whole state also gives the host's lives, destination, castle position and attack tags; lives
    // follow every update that has bit 8, and a tag the battle does not know is not taken.
    CharacterMultiplayer unit;
    // Index 3 is the row named "initial". A row added before it would make the checks below read a
    // different message.
    engine::NetworkReader whole(cases[3].bytes);
    unit.OnDeserialize(whole, true);
    EXPECT_EQ(unit.lives, 50.0f);
    EXPECT_EQ(unit.destination, 4);
    EXPECT_EQ(unit.castleAttackPosition, Vector3(7, 0, 7));
    EXPECT_EQ(unit.attackTag, "Player 2 unit");
    EXPECT_EQ(unit.attackCastleTag, "Player 2 castle");
    const Bytes lives = Cat({{0x08}, F(12.5f)});
    engine::NetworkReader update(lives);
    unit.OnDeserialize(update, false);
    EXPECT_EQ(unit.lives, 12.5f);
    // The layout is correct and only the values are unknown to the battle. The same unit is used
    // again, so a refused value shows as the earlier one staying: destination 4 and the two Player
    // 2 tags.
    const Bytes strange =
        Cat({V3(0, 0, 0), V3(0, 0, 0), Bool(false), F(50), Packed(9), Packed(0), Bool(false), Packed(0xFFFFFFFFu),
             V3(0, 0, 0), Str("MainCamera"), Str("Player"), Str("Untagged"), F(1), F(1), F(1), F(1)});
    engine::NetworkReader odd(strange);
    unit.OnDeserialize(odd, true);
    EXPECT_EQ(unit.destination, 4);  // 9 is no destination code
    EXPECT_EQ(unit.attackTag, "Player 2 unit");
    EXPECT_EQ(unit.attackCastleTag, "Player 2 castle");
}

// Zero and false are what a new unit already holds, so setting them marks nothing and costs no
// update. The two real changes give 2 + 4 = 6.
TEST(SyncValuesTest, SettersMarkOnlyRealChanges) {
    CharacterMultiplayer unit;
    unit.SetClickedPosition(Vector3::zero);
    unit.SetGoingToClickedPos(false);
    EXPECT_EQ(unit.syncVarDirtyBits(), 0u);
    unit.SetCurrentTargetPosition(Vector3(1, 0, 0));
    unit.SetGoingToClickedPos(true);
    EXPECT_EQ(unit.syncVarDirtyBits(), 6u);
}

}  // namespace
}  // namespace kestrune::nettest
