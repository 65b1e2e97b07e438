// The loopback server that feeds the web views.

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <filesystem>

#include <gtest/gtest.h>

#include "app/LocalWebServer.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

// Converts a filesystem path through its native string form, so expected paths can be compared
// with the QString values the server and form return.
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Sends raw request bytes and returns everything the server answered.
QByteArray RawRequest(const TLocalWebServer& server, const QByteArray& request, int timeoutMs = 5000) {
  // The socket writes the request only once it has connected, appends every chunk the server
  // sends, and the local event loop runs until the server closes the connection, a socket error
  // occurs or the timeout fires, whichever comes first.
  QTcpSocket socket;
  QByteArray answer;
  QEventLoop loop;
  QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
  QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
  // The answer counts as complete only when the server closes the connection, so these tests
  // depend on the server closing after each reply.
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  // Bounds a server that never closes: the loop then ends after timeoutMs and the caller gets
  // whatever bytes arrived by then.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  socket.connectToHost(QHostAddress::LocalHost, server.Port());
  loop.exec();
  // A last readAll collects bytes that were buffered when the loop ended but never reached the
  // readyRead handler.
  return answer + socket.readAll();
}

QByteArray Get(const TLocalWebServer& server, const QString& target, const QByteArray& method = "GET",
               int timeoutMs = 5000) {
  // Builds a minimal HTTP/1.1 request line plus Host header and blank line; the target is sent as
  // UTF-8 without escaping, so callers write percent escapes themselves, for example "a%20b.png".
  return RawRequest(server, method + " " + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", timeoutMs);
}

// Runs the event loop until `done` holds or `timeoutMs` passed.
template <typename Done>
bool WaitFor(Done done, int timeoutMs = 5000) {
  // Polls the condition every 10 ms inside a local event loop, so sockets and timers keep working
  // while the test waits.
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  tick.start(10);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  // A condition that already holds returns at once without entering the loop.
  if (!done()) loop.exec();
  // The condition is checked once more, so a timeout returns false rather than a stale result.
  return done();
}

// Each test gets a started server and a fresh temporary folder holding a small site, a file
// outside it and a link that points out of it.
class LocalWebServerTest : public ::testing::Test {
 protected:
  // The server starts first, and its error text is printed if it fails, before any files or
  // folders are registered with it.
  void SetUp() override {
    EnsureApplication(false);
    ASSERT_TRUE(server_.Start()) << server_.ErrorText().toStdString();
    fs::create_directories(dir_ / "site" / "images");
    WriteFileBytes(dir_ / "site" / "index.htm", "<html><head><title>t</title></head><body>page</body></html>");
    // The space in the file name checks that the server decodes "%20" in request paths.
    WriteFileBytes(dir_ / "site" / "images" / "a b.png", "PNGDATA");
    WriteFileBytes(dir_ / "secret.txt", "secret");
    // The link sits inside the served folder but leads to secret.txt outside it, for the refusal
    // test.
    fs::create_symlink(dir_ / "secret.txt", dir_ / "site" / "link.txt");
    server_.AddFolder("web/1", Q(dir_ / "site"), true);
    server_.SetRuffleFolder(Q(dir_ / "site" / "images"));
  }

  // Puts the token in the first path segment, so a token T and "web/1/index.htm" give
  // "/T/web/1/index.htm".
  QString Target(const QString& path) const { return "/" + server_.Token() + "/" + path; }

  // Declared before server_, so the folder is created first and removed only after the server has
  // been destroyed.
  TempDir dir_{"app-server"};
  TLocalWebServer server_;
};

TEST_F(LocalWebServerTest, ListensOnLoopbackBehindARandomToken) {
  EXPECT_TRUE(server_.IsListening());
  EXPECT_EQ(server_.Token().size(), 32);
  // A second server gets a different token, so the token is not fixed.
  EXPECT_NE(server_.Token(), TLocalWebServer().Token());
  QUrl url = server_.UrlFor("web/1/index.htm");
  EXPECT_EQ(url.host(), "127.0.0.1");
  EXPECT_EQ(url.port(), server_.Port());
  EXPECT_EQ(server_.PathOf(url), "web/1/index.htm");
  // A URL with another port and no token maps to no served path, which gives the empty string.
  EXPECT_EQ(server_.PathOf(QUrl("http://127.0.0.1:1/x")), "");
  // The expected path is canonical, so it matches however the temporary folder's own path
  // resolves.
  EXPECT_EQ(server_.LocalFileOf("web/1/images/a b.png"), Q(fs::canonical(dir_ / "site" / "images" / "a b.png")));
}

TEST_F(LocalWebServerTest, AnswersFilesOfServedFoldersAndMemory) {
  QByteArray png = Get(server_, Target("web/1/images/a%20b.png"));
  EXPECT_TRUE(png.startsWith("HTTP/1.1 200 OK\r\n")) << png.toStdString();
  EXPECT_TRUE(png.contains("Content-Type: image/png\r\n"));
  EXPECT_TRUE(png.contains("Content-Length: 7\r\n"));
  EXPECT_TRUE(png.endsWith("\r\n\r\nPNGDATA"));

  // SetFile serves bytes from memory under a path that no folder backs; the query string in the
  // request is not part of the lookup.
  server_.SetFile("movie/1/temp.swf", "FWS...");
  QByteArray swf = Get(server_, Target("movie/1/temp.swf?x=1"));
  EXPECT_TRUE(swf.contains("Content-Type: application/x-shockwave-flash\r\n")) << swf.toStdString();
  EXPECT_TRUE(swf.endsWith("FWS..."));

  // HEAD reports the same Content-Length as GET but the answer ends right after the blank line
  // that closes the headers.
  QByteArray head = Get(server_, Target("web/1/images/a%20b.png"), "HEAD");
  EXPECT_TRUE(head.contains("Content-Length: 7\r\n"));
  EXPECT_TRUE(head.endsWith("\r\n\r\n")) << "no body for HEAD";

  server_.RemoveFile("movie/1/temp.swf");
  server_.RemoveFolder("web/1");
  EXPECT_TRUE(Get(server_, Target("movie/1/temp.swf")).startsWith("HTTP/1.1 404"));
  EXPECT_TRUE(Get(server_, Target("web/1/index.htm")).startsWith("HTTP/1.1 404"));
}

TEST_F(LocalWebServerTest, RefusesEverythingOutsideItsFoldersAndToken) {
  // Every case gets 404, not a separate refusal code: missing or wrong token, dot segments written
  // plain, percent-encoded or with encoded slashes, a doubled slash, a link leading out, folders,
  // and an unregistered prefix.
  const QStringList refused = {
      "/web/1/index.htm",                          // no token
      "/" + QString(32, 'a') + "/web/1/index.htm",  // wrong token
      Target("web/1/../secret.txt"),
      Target("web/1/%2e%2e/secret.txt"),
      Target("web/1/images/..%2f..%2fsecret.txt"),
      Target("web/1//etc/passwd"),
      Target("web/1/link.txt"),  // a symbolic link that leads out
      Target("web/1/images"),    // a folder
      Target("web/1"),
      Target("web/2/index.htm"),
  };
  for (const QString& target : refused)
    EXPECT_TRUE(Get(server_, target).startsWith("HTTP/1.1 404")) << target.toStdString();
  // A known file requested with another method gets 405 rather than the file.
  EXPECT_TRUE(Get(server_, Target("web/1/index.htm"), "POST").startsWith("HTTP/1.1 405"));
  EXPECT_TRUE(RawRequest(server_, "nonsense\r\n\r\n").startsWith("HTTP/1.1 400"));
  // A 70000-byte request line that never ends is answered 431 instead of being buffered without
  // limit.
  EXPECT_TRUE(RawRequest(server_, "GET /" + QByteArray(70000, 'x')).startsWith("HTTP/1.1 431"));
}

TEST_F(LocalWebServerTest, PutsRuffleIntoServedPages) {
  QByteArray page = Get(server_, Target("web/1/index.htm"));
  QByteArray scripts = server_.RuffleScripts();
  // The scripts go straight after the opening head tag, before the page's own title.
  EXPECT_TRUE(page.contains("<head>" + scripts + "<title>")) << page.toStdString();
  EXPECT_TRUE(scripts.contains(server_.UrlFor("ruffle/ruffle.js").toEncoded()));

  struct Case {
    QByteArray html, expected;
  };
  // Each case uses "S " as the scripts: the head tag matches in any case and with attributes or a
  // line break before ">", the insertion follows its ">", "<header>" is not taken for head, and a
  // page without head gets the scripts in front.
  const Case cases[] = {
      {"<HTML><HEAD id=x>t</HEAD>", "<HTML><HEAD id=x>S t</HEAD>"},
      {"<header>no head</header>", "S <header>no head</header>"},
      {"<head\n>x", "<head\n>S x"},
      {"plain", "S plain"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TLocalWebServer::InjectIntoHead(c.html, "S "), c.expected) << c.html.toStdString();
}

TEST_F(LocalWebServerTest, ClosesIdleConnectionsAndRefusesThoseBeyondItsLimit) {
  // Short limits keep the test quick: idle connections close after 300 ms, and a third connection
  // exceeds the limit of 2.
  server_.IdleTimeoutMs = 300;
  server_.MaxConnections = 2;
  // These two connect but send nothing, so they hold both slots until the idle timeout closes
  // them.
  QTcpSocket first, second;
  first.connectToHost(QHostAddress::LocalHost, server_.Port());
  second.connectToHost(QHostAddress::LocalHost, server_.Port());
  ASSERT_TRUE(WaitFor([&] { return server_.OpenConnections() == 2; }));

  // The third connection is answered 503 while both slots are taken.
  QByteArray refused = Get(server_, Target("web/1/index.htm"));
  EXPECT_TRUE(refused.startsWith("HTTP/1.1 503")) << refused.left(40).toStdString();

  // The two that said nothing are closed by the server, and the next is served.
  EXPECT_TRUE(WaitFor([&] {
    return first.state() == QAbstractSocket::UnconnectedState && second.state() == QAbstractSocket::UnconnectedState;
  }));
  // Once the server's count drops back to 0, a new request is served normally.
  EXPECT_TRUE(WaitFor([&] { return server_.OpenConnections() == 0; }));
  EXPECT_TRUE(Get(server_, Target("web/1/index.htm")).startsWith("HTTP/1.1 200"));
}

TEST_F(LocalWebServerTest, SendsALargeMovieInPartsAsThePeerTakesThem) {
  // 50 << 20 is 52428800 bytes, the Content-Length the header must show.
  std::string movie(50 << 20, '\0');
  // Each byte depends on its position, so a dropped, repeated or reordered part changes the
  // received body.
  for (size_t i = 0; i < movie.size(); ++i) movie[i] = static_cast<char>((i * 2654435761u) >> 24);
  WriteFileBytes(dir_ / "site" / "big.swf", movie);

  // The long timeout leaves room for the whole 50 MiB body.
  QByteArray answer = Get(server_, Target("web/1/big.swf"), "GET", 120000);
  // The headers end at the first blank line; the body starts 4 bytes after it.
  qsizetype start = answer.indexOf("\r\n\r\n");
  ASSERT_GT(start, 0);
  EXPECT_TRUE(answer.startsWith("HTTP/1.1 200"));
  EXPECT_TRUE(answer.left(start).contains("Content-Length: 52428800"));
  QByteArray body = answer.mid(start + 4);
  ASSERT_EQ(body.size(), qsizetype(movie.size()));
  EXPECT_TRUE(body == QByteArray::fromStdString(movie));
  // Never more than two parts of the file waited in the send buffer.
  EXPECT_GT(server_.LargestQueuedFilePart(), 0);
  // The bound is 2 * 262144 = 524288 bytes, two parts of 256 KiB.
  EXPECT_LE(server_.LargestQueuedFilePart(), 2 * 256 * 1024);

  QByteArray head = Get(server_, Target("web/1/big.swf"), "HEAD");
  EXPECT_TRUE(head.contains("Content-Length: 52428800"));
  EXPECT_TRUE(head.endsWith("\r\n\r\n")) << "no body for HEAD";
}

}  // namespace
}  // namespace marvique::test
