/*
 * Serves the preview views over HTTP on a loopback port chosen by the system. Every URL path
 * starts with a random token, so UrlFor, PathOf and the request handler all agree on
 * "/<token>/<path>". A path is answered from in-memory files first, then from the folder whose
 * prefix it falls under. Plain folder files are streamed in parts, while memory files, errors and
 * HTML that gets the Ruffle scripts go out in one response. Each connection answers one GET or
 * HEAD and is then closed; loopback connections over MaxConnections get 503, and quiet ones are
 * aborted after IdleTimeoutMs.
 */
#include "app/LocalWebServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace marvique {

namespace {

// A request head larger than this is refused (the views send a few hundred bytes).
constexpr qsizetype kMaxRequestHead = 64 * 1024;
// Files go out in parts of this size, the next when the last has left.
constexpr qint64 kFilePart = 256 * 1024;

QString NewToken() {
  QString token;
  // Four random 32-bit values, each written as eight hex digits, make a 32-character token.
  for (int i = 0; i < 4; ++i)
    token += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
  return token;
}

QByteArray ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

bool IsHtml(const QString& name) {
  return name.endsWith(".htm", Qt::CaseInsensitive) || name.endsWith(".html", Qt::CaseInsensitive);
}

}  // namespace

TLocalWebServer& TLocalWebServer::Instance() {
  // Built on first use; if listening fails, the exception leaves the static unset, so a later call
  // tries again.
  static TLocalWebServer* server = [] {
    auto* s = new TLocalWebServer();  // lives as long as the process
    if (!s->Start())
      throw std::runtime_error("cannot open a loopback port for the preview views: " + s->ErrorText().toStdString());
    // Ruffle's files sit in the program folder, beside the executable.
    s->SetRuffleFolder(QCoreApplication::applicationDirPath() + "/ruffle");
    return s;
  }();
  return *server;
}

TLocalWebServer::TLocalWebServer(QObject* parent) : QObject(parent), token_(NewToken()) {
  connect(&server_, &QTcpServer::newConnection, this, &TLocalWebServer::OnNewConnection);
}

TLocalWebServer::~TLocalWebServer() = default;

bool TLocalWebServer::Start() {
  if (server_.isListening()) return true;
  // Port 0 asks the system for a free port.
  return server_.listen(QHostAddress::LocalHost, 0);
}

QUrl TLocalWebServer::UrlFor(const QString& path) const {
  QUrl url;
  url.setScheme("http");
  url.setHost("127.0.0.1");
  url.setPort(Port());
  url.setPath("/" + token_ + "/" + path);
  return url;
}

QString TLocalWebServer::PathOf(const QUrl& url) const {
  // A URL on another scheme, host or port, or one outside the token, gives an empty path.
  if (url.scheme() != "http" || url.host() != "127.0.0.1" || url.port() != Port()) return {};
  QString path = url.path();
  QString prefix = "/" + token_ + "/";
  if (!path.startsWith(prefix)) return {};
  return path.mid(prefix.size());
}

void TLocalWebServer::SetFile(const QString& path, const QByteArray& bytes) { files_.insert(path, bytes); }

void TLocalWebServer::RemoveFile(const QString& path) { files_.remove(path); }

void TLocalWebServer::AddFolder(const QString& prefix, const QString& folder, bool injectRuffle) {
  QString canonical = QFileInfo(folder).canonicalFilePath();
  // The folder is stored in canonical form when it exists, so ResolveUnder's prefix check compares
  // like with like; a folder that does not exist yet is stored as its absolute path. Adding a
  // prefix again replaces its folder.
  folders_[prefix] = TFolder{canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical, injectRuffle};
}

void TLocalWebServer::RemoveFolder(const QString& prefix) { folders_.erase(prefix); }

void TLocalWebServer::SetRuffleFolder(const QString& folder) {
  ruffleFolder_ = folder;
  AddFolder("ruffle", folder);
}

QByteArray TLocalWebServer::RuffleScripts() const {
  // The same public path serves as Ruffle's publicPath and as the base of ruffle.js, both under
  // the "ruffle" folder mapping; a config the page set earlier overrides these values, since it is
  // assigned last.
  QByteArray publicPath = UrlFor("ruffle/").toEncoded();
  return "<script>window.RufflePlayer = window.RufflePlayer || {};"
         "window.RufflePlayer.config = Object.assign({publicPath: \"" +
         publicPath +
         "\", autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false, letterbox: \"off\","
         " warnOnUnsupportedContent: false, upgradeToHttps: false, logLevel: \"warn\"},"
         " window.RufflePlayer.config || {});</script><script src=\"" +
         publicPath + "ruffle.js\"></script>";
}

QByteArray TLocalWebServer::InjectIntoHead(const QByteArray& html, const QByteArray& snippet) {
  // The first "<head" that opens a tag ("<head>" or "<head attr...>", any case).
  QByteArray lower = html.toLower();
  qsizetype at = 0;
  // The lowercase copy has the same length, so its offsets hold in html. "<head" matches only when
  // followed by '>' or white space, which skips "<header>", and the snippet goes right after the
  // tag's '>'; with no such tag, or one never closed, the snippet is put in front of the whole
  // page.
  while ((at = lower.indexOf("<head", at)) >= 0) {
    char next = at + 5 < lower.size() ? lower[at + 5] : '\0';
    if (next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n') {
      qsizetype close = lower.indexOf('>', at);
      if (close < 0) break;
      QByteArray out = html;
      out.insert(close + 1, snippet);
      return out;
    }
    at += 5;
  }
  return snippet + html;
}

QByteArray TLocalWebServer::MimeTypeFor(const QString& name) {
  static const QHash<QString, QByteArray> types = {
      {"html", "text/html"},        {"htm", "text/html"},         {"js", "text/javascript"},
      {"mjs", "text/javascript"},   {"wasm", "application/wasm"}, {"swf", "application/x-shockwave-flash"},
      {"css", "text/css"},          {"png", "image/png"},         {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},       {"gif", "image/gif"},         {"bmp", "image/bmp"},
      {"svg", "image/svg+xml"},     {"ico", "image/x-icon"},      {"xml", "text/xml"},
      {"txt", "text/plain"},        {"json", "application/json"}, {"mp3", "audio/mpeg"},
      {"wav", "audio/wav"},         {"flv", "video/x-flv"},
  };
  // The type comes from the last suffix in any case; an unknown suffix gets
  // application/octet-stream.
  QString suffix = QFileInfo(name).suffix().toLower();
  return types.value(suffix, "application/octet-stream");
}

QString TLocalWebServer::ResolveUnder(const QString& folder, const QString& relative) {
  // Refuses empty paths, backslashes, NUL characters and any empty, "." or ".." part, so "a//b"
  // and "../x" fail before the disk is touched.
  if (relative.isEmpty() || relative.contains('\\') || relative.contains(QChar(0))) return {};
  const QStringList parts = relative.split('/');
  for (const QString& part : parts)
    if (part.isEmpty() || part == "." || part == "..") return {};
  QFileInfo info(folder + "/" + relative);
  if (!info.isFile()) return {};
  QString canonical = info.canonicalFilePath();
  // Once links are followed, the file must still lie inside the folder; this expects folder in
  // canonical form, as AddFolder stores it.
  if (canonical.isEmpty() || !canonical.startsWith(folder + "/")) return {};
  return canonical;
}

QString TLocalWebServer::LocalFileOf(const QString& path) const {
  // The longest folder prefix that the path lies under.
  for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
    const QString& prefix = it->first;
    if (path.size() > prefix.size() && path.startsWith(prefix) && path[prefix.size()] == '/')
      return ResolveUnder(it->second.Dir, path.mid(prefix.size() + 1));
  }
  return {};
}

TLocalWebServer::TReply TLocalWebServer::Answer(const QString& path) const {
  TReply reply;
  // A memory file wins over a folder file of the same path, which is how the served bytes of a
  // movie hide its file on disk.
  auto memory = files_.constFind(path);
  if (memory != files_.constEnd()) {
    reply.Status = 200;
    reply.ContentType = MimeTypeFor(path);
    reply.Body = *memory;
    return reply;
  }
  for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
    const QString& prefix = it->first;
    if (!(path.size() > prefix.size() && path.startsWith(prefix) && path[prefix.size()] == '/')) continue;
    QString file = ResolveUnder(it->second.Dir, path.mid(prefix.size() + 1));
    // The first matching folder ends the search even when its file cannot be resolved or opened.
    if (file.isEmpty()) return reply;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return reply;
    reply.Status = 200;
    reply.ContentType = MimeTypeFor(file);
    reply.Body = in.readAll();
    // Only folders added with injectRuffle get the scripts, and only in .htm or .html files.
    if (it->second.InjectRuffle && IsHtml(file)) reply.Body = InjectIntoHead(reply.Body, RuffleScripts());
    return reply;
  }
  return reply;
}

void TLocalWebServer::OnNewConnection() {
  // Takes every pending connection; peers not on loopback are cut at once and never counted.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    if (!socket->peerAddress().isLoopback()) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++open_;
    // open_ falls when the socket object is destroyed, which follows disconnection through
    // deleteLater, so every counted socket is uncounted once.
    connect(socket, &QObject::destroyed, this, [this] { --open_; });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A socket over the limit is answered 503 at once and marked answered, so whatever it sends is
    // read and dropped, and it gets no idle timer.
    if (open_ > MaxConnections) {
      connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
      socket->setProperty("answered", true);
      Respond(socket, 503, "text/plain", "too many connections", false);
      continue;
    }
    // Any traffic restarts the idle clock; silence for IdleTimeoutMs closes.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(IdleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, idle] {
      idle->start();
      OnReadyRead(socket);
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, idle] {
      idle->start();
      SendNextPart(socket);
    });
    idle->start();
  }
}

QString TLocalWebServer::StreamedFileOf(const QString& path) const {
  // Memory files are never streamed, and neither is HTML that must get the Ruffle scripts; a file
  // is returned only when its folder can serve it unchanged.
  if (files_.contains(path)) return {};
  for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
    const QString& prefix = it->first;
    if (!(path.size() > prefix.size() && path.startsWith(prefix) && path[prefix.size()] == '/')) continue;
    QString file = ResolveUnder(it->second.Dir, path.mid(prefix.size() + 1));
    if (file.isEmpty() || (it->second.InjectRuffle && IsHtml(file))) return {};
    return file;
  }
  return {};
}

void TLocalWebServer::StartStream(QTcpSocket* socket, const QString& file, bool headOnly) {
  // The QFile is parented to the socket, so it goes with the socket if the stream is cut short;
  // between bytesWritten calls it is kept in the "stream" property.
  auto* in = new QFile(file, socket);
  if (!in->open(QIODevice::ReadOnly)) {
    delete in;
    Respond(socket, 404, "text/plain", "not found", headOnly);
    return;
  }
  QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + MimeTypeFor(file) + "\r\n";
  // Content-Length is the file's size when it was opened.
  head += "Content-Length: " + QByteArray::number(in->size()) + "\r\n";
  head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
  socket->write(head);
  if (headOnly) {
    delete in;
    socket->disconnectFromHost();
    return;
  }
  socket->setProperty("stream", QVariant::fromValue(static_cast<QObject*>(in)));
  SendNextPart(socket);
}

void TLocalWebServer::SendNextPart(QTcpSocket* socket) {
  auto* in = qobject_cast<QFile*>(socket->property("stream").value<QObject*>());
  // Holds back while more than one part is still queued, so at most about two parts wait in the
  // socket's buffer; the next bytesWritten calls in again.
  if (!in || socket->bytesToWrite() > kFilePart) return;
  QByteArray part = in->read(kFilePart);
  if (!part.isEmpty()) {
    socket->write(part);
    largestQueued_ = std::max(largestQueued_, socket->bytesToWrite());
  }
  // A short read or the end of the file ends the stream; the property is cleared before the file
  // is deleted so no later call finds it, and the socket closes once its queued data has gone out.
  if (part.size() < kFilePart || in->atEnd()) {
    socket->setProperty("stream", QVariant());
    delete in;
    socket->disconnectFromHost();
  }
}

void TLocalWebServer::OnReadyRead(QTcpSocket* socket) {
  if (socket->property("answered").toBool()) {
    socket->readAll();
    return;
  }
  // The request head builds up across reads in the "head" property until the blank line arrives; a
  // head over 64 KiB without one gets 431.
  QByteArray head = socket->property("head").toByteArray() + socket->readAll();
  qsizetype end = head.indexOf("\r\n\r\n");
  if (end < 0) {
    if (head.size() > kMaxRequestHead) {
      socket->setProperty("answered", true);
      Respond(socket, 431, "text/plain", "request too large", false);
    } else {
      socket->setProperty("head", head);
    }
    return;
  }
  // Marked answered before parsing, so bytes after the head, such as a body or a second request,
  // are read and dropped.
  socket->setProperty("answered", true);
  // Only the request line is parsed and the headers are ignored: "GET /tok/a.swf HTTP/1.1" splits
  // into exactly three parts.
  QList<QByteArray> request = head.left(head.indexOf("\r\n")).split(' ');
  if (request.size() != 3 || !request[2].startsWith("HTTP/")) {
    Respond(socket, 400, "text/plain", "bad request", false);
    return;
  }
  const QByteArray& method = request[0];
  bool headOnly = method == "HEAD";
  if (method != "GET" && !headOnly) {
    Respond(socket, 405, "text/plain", "method not allowed", false);
    return;
  }
  QByteArray target = request[1];
  qsizetype query = target.indexOf('?');
  // The query is cut before percent-decoding, so an encoded "%3F" in a file name stays part of the
  // path.
  if (query >= 0) target.truncate(query);
  QString path = QUrl::fromPercentEncoding(target);
  QString prefix = "/" + token_ + "/";
  TReply reply;
  // A path outside the token leaves reply at its default and is answered with that status and a
  // "not found" body.
  if (path.startsWith(prefix)) {
    QString file = StreamedFileOf(path.mid(prefix.size()));
    if (!file.isEmpty()) {
      StartStream(socket, file, headOnly);
      return;
    }
    reply = Answer(path.mid(prefix.size()));
  }
  if (reply.Status == 200)
    Respond(socket, 200, reply.ContentType, reply.Body, headOnly);
  else
    Respond(socket, reply.Status, "text/plain", "not found", headOnly);
}

void TLocalWebServer::Respond(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body,
                              bool headOnly) {
  // Every response closes its connection afterwards; for HEAD, Content-Length still gives the size
  // of the body left out.
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + ReasonPhrase(status) + "\r\n";
  out += "Content-Type: " + contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  out += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
  if (!headOnly) out += body;
  socket->write(out);
  socket->disconnectFromHost();
}

}  // namespace marvique
