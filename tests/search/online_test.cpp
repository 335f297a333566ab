// Searches through the real windows with the online sources on a local server: the requests on
// the wire, the German chain, the portal route, the English senses, the one message box, the
// time-out, and servers that misbehave. Whatever the server does, no busy flag stays set and the
// next search runs normally.
#include <QWidget>

#include <string>

#include "framework/events.h"
#include "framework/fiber_helpers.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "online_replies.h"
#include "search/PMC.h"
#include "search_fixture.h"
#include "sources/ServiceHosts.h"
#include "sources/UL_Baseform.h"
#include "sources/UL_ListClients.h"
#include "sources/WordNetSocket.h"
#include "windows/ResultWin.h"
#include "windows/SearchWin.h"
#include "worddata/DIC.h"
#include "worddata/TT.h"

namespace searchtest {
namespace {

using online::SoapRows;
using Reply = LocalHTTPServer;
using Words = std::vector<std::string>;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class OnlineTest : public SearchTest {
  protected:
    // The word service's replies by operation; anything else as from services that know nothing.
    void Answer(const std::vector<std::pair<std::string, std::string>>& byOperation) {
        services_.responder = [byOperation](const std::string& request) {
            for (const auto& [operation, reply] : byOperation) {
                if (Has(request, "urn:" + operation + "\"") || Has(request, operation + "?")) {
                    return Reply::Reply(200, reply, "text/html");
                }
            }
            return online::KnowsNothing(request);
        };
    }
    int Boxes() const { return static_cast<int>(ui_->messages.size()); }
    // Searches at once, as the search timer would after the typing pause; the report.
    static std::string SearchAtOnce(const std::string& word) {
        SearchWin& window = SearchWin::Get();
        window.UserInput.SetText(word);
        window.SearchTimer.SetMode(fw::Timer::ModeOff);
        window.SearchTimer_Action();
        EXPECT_TRUE(SearchDriver::WaitUntilSettled(20000)) << "the search did not settle";
        return ResultWin::Get().ResultField.Text();
    }
};

TEST_F(OnlineTest, GermanChainSendsEachRequestByteForByteAndReportsWhatArrives) {
    Answer({{"Baseform", SoapRows({"Bär", "S"})},
            {"Sachgebiet", SoapRows({"Tiere/Zoologie"})},
            {"Synonyms", SoapRows({"Meister Petz", "S", "bär", "S", "Bär2", "S"}, 2)},
            {"Thesaurus", SoapRows({"Meister Petz", "Raubtier"})}});
    const auto result = Search("Bär");
    // The ping, the base form, the subject groups, the synonyms, the thesaurus.
    ASSERT_EQ(services_.requests.size(), 5u);
    const std::string ns = "xmlns:ns1=\"http://datatypes.webservice.wortschatz.uni_leipzig.de\"";
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
        "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soapenv:Body><execute "
        "xmlns=\"urn:Baseform\"><objRequestParameters><corpus>de</corpus><parameters><dataVectors>"
        "<ns1:dataRow " +
        ns + ">Wort</ns1:dataRow><ns2:dataRow " + fw::ReplaceAllB(ns, "ns1", "ns2") +
        ">B\xC3\xA4r</ns2:dataRow></dataVectors></parameters></objRequestParameters></execute>"
        "</soapenv:Body></soapenv:Envelope>";
    EXPECT_EQ(services_.requests[1],
              "POST /axis/services/Baseform HTTP/1.0\r\nAccept: application/soap+xml, "
              "application/dime, multipart/related, text/*\r\nUser-Agent: Axis/1.2RC3\r\nHost: " +
                  services_.HostAndPort() +
                  "\r\nCache-Control: no-cache\r\nPragma: no-cache\r\nSOAPAction: execute\r\n"
                  "Content-length: " +
                  std::to_string(body.size()) +
                  "\r\nAuthorization: Basic ZmFrZXVzZXI6ZmFrZXBhc3N3ZA==\r\nContent-type: "
                  "text/xml; charset=utf-8\r\n\r\n" +
                  body);
    // The subject groups without a limit, the synonyms and the thesaurus with one of 50.
    const std::string limit = "<ns1:dataRow " + ns + ">Limit</ns1:dataRow><ns2:dataRow " +
                              fw::ReplaceAllB(ns, "ns1", "ns2") + ">50</ns2:dataRow>";
    for (const size_t request : {2, 3, 4}) {
        EXPECT_EQ(Has(services_.requests[request], limit), request > 2) << request;
    }
    EXPECT_TRUE(Has(services_.requests[4], "POST /axis/services/Thesaurus "));
    for (const char* part : {"Baseform: Bär\nPart of speech: Noun", "Tiere / Zoologie", "Raubtier",
                             "Meister Petz", "List of sources: Quorvane, Uni Leipzig Wortschatz"}) {
        EXPECT_TRUE(Has(result.report, part)) << part;
    }
    EXPECT_FALSE(Has(result.report, "Bär2"));
    EXPECT_LT(fw::IndexOf(PMC::gSynonymWords, "S"), 0) << "a word-class tag taken for a synonym";
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(OnlineTest, AWordKnownOnlyOnTheRetryOrOnThePortalStartsNoFollowUps) {
    services_.responder = [](const std::string& request) {
        return Reply::Reply(
            200, SoapRows(Has(request, ">xylofantik<") ? Words{"xylofantik", "A"} : Words{}));
    };
    DIC::gUL_UseWWW = 2;
    auto result = Search("Xylofantik");
    // As typed, then with its first letter's case changed.
    EXPECT_EQ(services_.requests.size(), 2u);
    EXPECT_TRUE(result.hit);
    EXPECT_EQ(PMC::gHitWord, "xylofantik");
    EXPECT_EQ(SearchWin::Get().UserInput.Widget()->palette().color(QPalette::Text),
              QColor(0, 200, 0));
    EXPECT_TRUE(Has(result.report, "List of sources: Uni Leipzig Wortschatz"));

    services_.requests.clear();
    DIC::gUL_UseWWW = 1;
    Answer({{"wort_www", "<P><B>Wort: </B> B&auml;r<TD>Wortart: Substantiv</table><P>"}});
    result = Search("Bär");
    ASSERT_EQ(services_.requests.size(), 1u);
    EXPECT_EQ(services_.requests[0],
              "GET /cgi-portal/de/wort_www?site=10&Wort=B%E4r HTTP/1.0\r\nAccept: */*\r\n"
              "Accept-Language: en\r\nHost: " +
                  services_.HostAndPort() + "\r\n\r\n");
    EXPECT_TRUE(Has(result.report, "Baseform: Bär\nPart of speech: Substantiv"));
}

TEST_F(OnlineTest, EnglishSensesArriveFromTheLexicalDatabaseAndLeaveTheSynonyms) {
    UseLanguage("EN");
    Answer({{"webwn",
             "<h3>Noun</h3><li>(adj) <a>doghouse</a>, <a>kennel</a> (outbuilding (for a "
             "dog))</li>"}});
    const auto result = Search("dog house");
    UseLanguage("DE");
    ASSERT_EQ(services_.requests.size(), 1u);
    EXPECT_EQ(services_.requests[0],
              "GET /perl/webwn?o2=&o0=&o7=&o5=&o1=1&o6=&o4=&o3=&s=dog%20house HTTP/1.0\r\nAccept: "
              "*/*\r\nAccept-Language: en\r\nHost: " +
                  services_.HostAndPort() + "\r\n\r\n");
    EXPECT_TRUE(result.hit);
    EXPECT_TRUE(Has(result.report, "doghouse, kennel\n[outbuilding (for a dog)]"));
    EXPECT_TRUE(Has(result.report, "List of sources: Quorvane, WordNet Online"));
}

TEST_F(OnlineTest, OneBoxForTheFirstFailureUntilAnErrorFreeBaseformReplyReArmsIt) {
    const std::string closed = LocalHTTPServer::ClosedHostAndPort();
    ServiceHosts::PointAllAt(closed);
    SearchAtOnce("Bär");
    SearchAtOnce("Haus");
    ASSERT_EQ(ui_->messages, (Words{TT::ERR_Internet()}));
    ServiceHosts::PointAllAt(services_.HostAndPort());
    SearchAtOnce("Bär");  // answered, nothing found: re-arms
    ServiceHosts::PointAllAt(closed);
    SearchAtOnce("Haus");
    EXPECT_EQ(Boxes(), 2);
    EXPECT_EQ(DIC::gUL_UseWWW, 1);
}

// A base-form hit's callback sets the follow-up flags and then rebuilds the report; a new word
// typed in there aborts the search, and the follow-ups are not sent.
TEST_F(OnlineTest, AnAbortInsideTheBaseformCallbackLeavesNoFollowUpFlagSet) {
    Answer({{"Baseform", SoapRows({"Haus", "S"})}});
    InterruptAt(
        "Haus",
        [] {
            return PMC::gULSachgebieteSearchRunning && PMC::gRefreshReportRunning &&
                   !DIC::gUL_Sachgebiete->InFlight();
        },
        "Bär");
    EXPECT_EQ(PMC::gSearchWord, "Bär");
}

// The synonym callback shows the box of a failure, then sets the thesaurus flag and rebuilds the
// report; the user's typing in either aborts the search and empties the hit word, and the
// thesaurus request is not sent.
TEST_F(OnlineTest, AnAbortInsideTheSynonymCallbackSendsNoThesaurusRequest) {
    struct AbortingUI : RecordingUI {
        void MsgBox(const std::string&) override { PMC::SearchAbort(); }
    };
    auto recording = fw::SetUI(std::make_unique<AbortingUI>());
    for (const bool inTheBox : {false, true}) {
        ResultWin::Get().SetHeight(300);  // the short report shrinks the window in steps
        PMC::gSearchWord = PMC::gHitWord = "Haus";
        PMC::gDirectHit = true;
        PMC::gULSynonymsSearchRunning = true;
        fw::Timer abort(
            [] {
                if (PMC::gRefreshReportRunning && PMC::gULThesaurusSearchRunning) {
                    PMC::SearchAbort();
                }
            },
            1);
        abort.SetMode(inTheBox ? fw::Timer::ModeOff : fw::Timer::ModeMultiple);
        PMC::FinishedULSynonymsSearch(inTheBox, false, "Haus");
        EXPECT_FALSE(DIC::gUL_Thesaurus->InFlight()) << inTheBox;
        EXPECT_FALSE(PMC::IsAnySearchRunning()) << inTheBox;
        fw::DoEvents(1);  // the shown window's geometry events, before the next case sizes it
    }
    fw::SetUI(std::move(recording));
}

// The callback's report pumps events; a search started in there sends its request on the same
// client, which the reader must not close afterwards.
TEST_F(OnlineTest, ARequestSentInsideTheLexicalDatabaseCallbackSurvivesIt) {
    UseLanguage("EN");
    ResultWin::Get().SetHeight(300);  // the short report shrinks the window in steps
    PMC::gSearchWord = "house";
    PMC::gWordNetSearchRunning = true;
    bool sent = false;
    fw::Timer probe(
        [&] {
            if (!sent && PMC::gRefreshReportRunning && !PMC::gWordNetSearchRunning) {
                sent = true;
                services_.behaviour = LocalHTTPServer::Behaviour::NeverAnswer;
                DIC::gWordNet->Check("cat");
            }
        },
        1);
    probe.SetMode(fw::Timer::ModeMultiple);
    DIC::gWordNet->Check("house");
    PumpUntil([&] { return services_.requests.size() == 2 && !PMC::gRefreshReportRunning; }, 5000);
    UseLanguage("DE");
    EXPECT_TRUE(sent);
    EXPECT_TRUE(DIC::gWordNet->InFlight());
}

TEST_F(OnlineTest, AnAbortEndsARequestStillConnectingAndClearsItsFlag) {
    PMC::gWordNetSearchRunning = true;
    DIC::gWordNet->Check("x");  // still connecting
    PMC::SearchAbort();
    EXPECT_FALSE(PMC::gWordNetSearchRunning);
    EXPECT_FALSE(DIC::gWordNet->InFlight());
}

// Each misbehaving server on each route, the German follow-ups behind an answered base form too:
// exactly one box where a failure must be reported, none for a reply that is only odd, and the
// search settles. Only a silent server is given a short time-out, so a failure that no handler
// reports leaves the search open. Each case's search is the next search of the case before.
TEST_F(OnlineTest, NoMisbehavingServerStopsTheNextSearch) {
    using B = LocalHTTPServer::Behaviour;
    enum Route { kSOAP = 1, kFollowUps = 2, kPortal = 4, kEnglish = 8, kAll = 15 };
    const std::string haus = Reply::Reply(200, SoapRows({"Haus", "S"}));
    const struct Case {
        const char* name;
        B behaviour;
        bool silent;  // only the time-out ends it
        std::string reply;
        int boxes, routes;
    } cases[] = {
        {"never answers", B::NeverAnswer, true, "", 1, kAll},
        {"never reads", B::NeverRead, true, "", 1, kAll & ~kFollowUps},
        {"trickles", B::Trickle, true, haus, 1, kFollowUps},
        {"closes mid-reply", B::CloseMidReply, false, haus, 1, kAll},
        {"resets", B::Reset, false, "", 1, kAll},
        {"401", B::Answer, false, Reply::Reply(401, ""), 1, kAll},
        {"500 fault", B::Answer, false, Reply::Reply(500, "<Fault/>"), 0, kSOAP | kFollowUps},
        {"10 MB", B::Answer, false, Reply::Reply(200, std::string(10 << 20, '<')), 1, kSOAP},
        {"invalid UTF-8", B::Answer, false, Reply::Reply(200, SoapRows({"H\xFF\xC3", "S"})), 0,
         kSOAP | kFollowUps},
    };
    int searches = 0;
    for (const int route : {kSOAP, kFollowUps, kPortal, kEnglish}) {
        if (route == kEnglish) {
            UseLanguage("EN");
        }
        services_.misbehavesOn = [route](const std::string& request) {
            return route != kFollowUps || !Has(request, "urn:Baseform\"");
        };
        for (const Case& c : cases) {
            if ((c.routes & route) == 0) {
                continue;
            }
            SCOPED_TRACE(c.name + std::string(" on route ") + std::to_string(route));
            DIC::gUL_UseWWW = route == kPortal ? 1 : 2;
            PMC::gInternetError = false;
            ui_->messages.clear();
            SearchWin::Get().SocketTimeOut.SetPeriod(c.silent ? 300 : 30000);
            services_.behaviour = c.behaviour;
            services_.responder = [&](const std::string& request) {
                return services_.misbehavesOn(request) ? c.reply : haus;
            };
            const std::string word =
                Words{"Haus", "Bär", "house", "dog"}[searches++ % 2 + (route == kEnglish ? 2 : 0)];
            EXPECT_TRUE(Has(SearchAtOnce(word), "\"" + word + "\" was found!"));
            EXPECT_EQ(Boxes(), c.boxes);
            EXPECT_FALSE(SearchWin::Get().ProgressWheel.Visible());
            if (route == kFollowUps) {
                EXPECT_TRUE(Has(services_.requests.back(), "urn:Thesaurus\""));
            }
        }
    }
    EXPECT_TRUE(Has(SearchAtOnce("cat"), "\"cat\" was found!"));
    UseLanguage("DE");
}

}  // namespace
}  // namespace searchtest
