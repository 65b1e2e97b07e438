#pragma once
// A small HTTP server on the loopback interface that feeds the program's web
// views: Ruffle's files from the program folder, pages and movies held in
// memory, and the folders of the pages and movies shown. Chromium's fetch()
// (which Ruffle uses for its .wasm and for movies) cannot read file:// or a
// custom scheme in this Qt version, hence a server.
//
// It listens on 127.0.0.1 only, on a port the system picks, and every address
// it answers starts with a random token of the process ("/<token>/..."), so no
// other program on the machine can guess what to ask for. A served folder
// gives nothing outside itself: "..", symbolic links that lead out, and
// anything not a plain file are refused.
//
// A connection that sends or takes nothing for IdleTimeoutMs is closed; past
// MaxConnections open at once a new one is answered 503 and closed. Files of
// served folders are sent in pieces as the peer takes them, so a large movie
// neither freezes the window nor sits in memory whole.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <map>

class QTcpSocket;

namespace marvique {

class TLocalWebServer : public QObject {
  Q_OBJECT

 public:
  // The server of the process, started on first use. Throws std::runtime_error
  // when no loopback port can be opened.
  static TLocalWebServer& Instance();

  explicit TLocalWebServer(QObject* parent = nullptr);
  ~TLocalWebServer() override;

  // Listens on 127.0.0.1; false (with ErrorText) when that fails.
  bool Start();
  bool IsListening() const { return server_.isListening(); }
  QString ErrorText() const { return server_.errorString(); }
  quint16 Port() const { return server_.serverPort(); }
  const QString& Token() const { return token_; }

  // "http://127.0.0.1:PORT/<token>/" followed by `path` (relative, "/"-separated).
  QUrl UrlFor(const QString& path) const;
  // The server-relative path of a URL this server made ("" when it is not one).
  QString PathOf(const QUrl& url) const;

  // Serves `bytes` at `path` with the MIME type chosen from the name.
  void SetFile(const QString& path, const QByteArray& bytes);
  void RemoveFile(const QString& path);

  // Serves the files under `folder` at `prefix` ("movie/3" serves
  // folder/a/b.png as movie/3/a/b.png). With `injectRuffle`, HTML pages get
  // Ruffle's scripts at the start of their head, so their Flash content plays.
  void AddFolder(const QString& prefix, const QString& folder, bool injectRuffle = false);
  void RemoveFolder(const QString& prefix);
  // The local file a served address stands for ("" for memory files and unknown paths).
  QString LocalFileOf(const QString& path) const;

  // Ruffle's files: the program folder's ruffle/ served at "ruffle/".
  void SetRuffleFolder(const QString& folder);
  QString RuffleFolder() const { return ruffleFolder_; }

  // The two <script> elements that bring Ruffle into a page, with the player
  // configuration the program's pages use.
  QByteArray RuffleScripts() const;

  // Ruffle's scripts put at the start of the page's <head> (or of the page
  // when it has none).
  static QByteArray InjectIntoHead(const QByteArray& html, const QByteArray& snippet);
  static QByteArray MimeTypeFor(const QString& name);

  // What the server answered for a path, for tests and for the views: the
  // status code, the content type and the body.
  struct TReply {
    int Status = 404;
    QByteArray ContentType;
    QByteArray Body;
  };
  TReply Answer(const QString& path) const;

  int IdleTimeoutMs = 15000;
  int MaxConnections = 64;
  // The largest part of a file that waited in a connection's send buffer
  // (what streaming holds in memory per connection).
  qint64 LargestQueuedFilePart() const { return largestQueued_; }
  int OpenConnections() const { return open_; }

 private:
  struct TFolder {
    QString Dir;  // canonical
    bool InjectRuffle = false;
  };

  void OnNewConnection();
  void OnReadyRead(QTcpSocket* socket);
  // The file of a served folder an address names, when it goes out in pieces
  // (not a page that gets Ruffle's scripts); "" otherwise.
  QString StreamedFileOf(const QString& path) const;
  void StartStream(QTcpSocket* socket, const QString& file, bool headOnly);
  void SendNextPart(QTcpSocket* socket);
  static void Respond(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body,
                      bool headOnly);
  // The canonical file under `folder` named by the "/"-separated `relative`,
  // or "" when it names nothing or lies outside.
  static QString ResolveUnder(const QString& folder, const QString& relative);

  // Before server_: its connections report their end while it is destroyed.
  int open_ = 0;
  qint64 largestQueued_ = 0;
  QTcpServer server_;
  QString token_;
  QString ruffleFolder_;
  QHash<QString, QByteArray> files_;
  std::map<QString, TFolder> folders_;
};

}  // namespace marvique
