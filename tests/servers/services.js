// Starts the real services for the tests on loopback: Parse Server over the PostgreSQL that the
// start script runs, with our cloud functions and files on disk, and an S3 server holding the
// pack bucket. Keys are made fresh for every start and written, with the addresses, to the info
// file that the tests read; nothing secret is kept in the repository.
//
// Environment: SERVERS_DIR (work folder), DATABASE_URI, PARSE_PORT, S3_PORT, CATALOGUE_DIR, and
// SERVERS_EMPTY: when set, the backend's tables are left empty.
'use strict';

const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { ParseServer } = require('parse-server');
const FSFilesAdapter = require('@parse/fs-files-adapter');
const S3rver = require('s3rver');

const dir = process.env.SERVERS_DIR;
const parsePort = Number(process.env.PARSE_PORT);
const s3Port = Number(process.env.S3_PORT);
const catalogueDir = process.env.CATALOGUE_DIR;
const host = '127.0.0.1';

// The S3 server knows one account, with these fixed development credentials of its own.
const storage = { accessKeyId: 'S3RVER', secretAccessKey: 'S3RVER', bucket: 'tessora-packs' };
// The bucket's address, which the game's delivery setting names too.
const storageBase = `http://${host}:${s3Port}/${storage.bucket}`;
const keyWithBlanks = 'tests/Forest Walk/hello.txt';
const keyWithBlanksBytes = 'hello from storage';

function key(length) {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
  return Array.from(crypto.randomBytes(length), (b) => alphabet[b % alphabet.length]).join('');
}

function encodeKey(k) {
  return k.split('/').map(encodeURIComponent).join('/')
    .replace(/[!'()*]/g, (c) => '%' + c.charCodeAt(0).toString(16).toUpperCase());
}

async function putObject(objectKey, body, contentType = 'text/plain') {
  const date = new Date().toUTCString();
  const encoded = encodeKey(objectKey);
  const toSign = `PUT\n\n${contentType}\n\nx-amz-date:${date}\n/${storage.bucket}/${encoded}`;
  const signature = crypto.createHmac('sha1', storage.secretAccessKey).update(toSign).digest('base64');
  const answer = await fetch(`http://${host}:${s3Port}/${storage.bucket}/${encoded}`, {
    method: 'PUT',
    headers: { 'x-amz-date': date, 'Content-Type': contentType,
      Authorization: `AWS ${storage.accessKeyId}:${signature}` },
    body,
  });
  if (!answer.ok) throw new Error(`storage refused the test object: ${answer.status} ${await answer.text()}`);
}

// The catalogue's pictures and pack archives, under the keys the built-in service serves them by,
// so that the shop and the downloads work against these services too.
const kContentTypes = { '.jpg': 'image/jpeg', '.png': 'image/png', '.zip': 'application/zip' };
async function upload(folder) {
  const root = path.join(catalogueDir, folder);
  if (!fs.existsSync(root)) return;
  const files = fs.readdirSync(root, { recursive: true }).filter((f) => fs.statSync(path.join(root, f)).isFile());
  for (const file of files.sort()) {
    const type = kContentTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
    await putObject(`${folder}/${file.split(path.sep).join('/')}`, fs.readFileSync(path.join(root, file)), type);
  }
}

// The delivery base the built catalogue names its absolute addresses on: a file row's address
// less the path that the file has under it.
function catalogueDeliveryBase(tables) {
  for (const row of tables.Promotions || []) {
    const file = row.image;
    if (file && typeof file.url === 'string' && typeof file.path === 'string' && file.url.endsWith('/' + file.path))
      return file.url.slice(0, file.url.length - file.path.length - 1);
  }
  return null;
}

// The banners' addresses are absolute, on the built-in service's delivery host, which these
// services do not answer for. Here the same files lie in the bucket under the same paths, so the
// seeded document names them there. The document is UTF-16LE JSON in the LZMA-alone layout; xz
// reads and writes that layout, started by argument list.
function catalogueOnStorage(lzma, fromBase, toBase) {
  const decoded = execFileSync('xz', ['--format=lzma', '--decompress', '--stdout'], { input: lzma });
  const document = JSON.parse(decoded.toString('utf16le').replace(/^\uFEFF/, ''));
  let moved = 0;
  for (const promotion of document.Promotions || []) {
    for (const key of ['image', 'image_NHD']) {
      const address = promotion[key];
      if (typeof address !== 'string' || !address.startsWith(fromBase + '/')) continue;
      promotion[key] = toBase + address.slice(fromBase.length);
      moved += 1;
    }
  }
  if (moved === 0 && (document.Promotions || []).length > 0)
    throw new Error(`no banner address of the catalogue is on ${fromBase}`);
  return execFileSync('xz', ['--format=lzma', '--compress', '--stdout'],
    { input: Buffer.from(JSON.stringify(document), 'utf16le') });
}

// The catalogue's rows, with their ids, as the built-in service holds them.
async function seed(serverUrl, keys) {
  const headers = { 'X-Parse-Application-Id': keys.applicationId, 'X-Parse-Master-Key': keys.masterKey };
  const tables = JSON.parse(fs.readFileSync(path.join(catalogueDir, 'tables.json'), 'utf8'));
  const deliveryBase = catalogueDeliveryBase(tables);
  if (!deliveryBase) throw new Error('the built catalogue names no banner file to find its delivery base by');
  const lzma = catalogueOnStorage(fs.readFileSync(path.join(catalogueDir, 'files', 'metaData.lzma')),
    deliveryBase, storageBase);
  const uploaded = await fetch(`${serverUrl}files/metaData.lzma`, {
    method: 'POST', headers: { ...headers, 'Content-Type': 'application/octet-stream' }, body: lzma });
  if (!uploaded.ok) throw new Error(`the catalogue file was refused: ${await uploaded.text()}`);
  const file = await uploaded.json();

  const rows = [];
  for (const name of ['backend.json', 'tables.json']) {
    const classes = JSON.parse(fs.readFileSync(path.join(catalogueDir, name), 'utf8'));
    for (const [className, list] of Object.entries(classes)) {
      for (const row of list) {
        const body = { ...row };
        if (body.metaFile) body.metaFile = { __type: 'File', name: file.name, url: file.url };
        rows.push({ path: `classes/${className}`, body });
      }
    }
  }
  // One at a time and in order: the rows' creation order is the order readers get them in. (This
  // server's batch route fails on every path, so no batches.)
  for (const row of rows) {
    const answer = await fetch(`${serverUrl}${row.path}`, {
      method: 'POST', headers: { ...headers, 'Content-Type': 'application/json' }, body: JSON.stringify(row.body) });
    if (!answer.ok) throw new Error(`seeding ${row.path} ${row.body.objectId} failed: ${await answer.text()}`);
  }
}

async function main() {
  process.chdir(dir);
  const keys = { applicationId: key(40), clientKey: key(40), restKey: key(40), masterKey: key(40) };
  const serverUrl = `http://${host}:${parsePort}/parse/`;

  const s3 = new S3rver({ port: s3Port, address: host, silent: true, directory: path.join(dir, 's3'),
    configureBuckets: [{ name: storage.bucket }] });
  await s3.run();
  await putObject(keyWithBlanks, keyWithBlanksBytes);
  await upload('packs');
  await upload('promotions');

  await ParseServer.startApp({
    appId: keys.applicationId,
    masterKey: keys.masterKey,
    restAPIKey: keys.restKey,
    dotNetKey: keys.clientKey,
    databaseURI: process.env.DATABASE_URI,
    port: parsePort,
    host,
    mountPath: '/parse',
    serverURL: serverUrl.replace(/\/$/, ''),
    cloud: path.join(__dirname, 'cloud', 'main.js'),
    // PostgreSQL has no file store of its own: files go to disk.
    filesAdapter: new FSFilesAdapter({ filesSubDirectory: 'files' }),
    // The seeded rows keep the ids the catalogue gives them; other rows get the backend's own.
    allowCustomObjectId: true,
    // The client tests make row classes of their own.
    allowClientClassCreation: true,
    masterKeyIps: ['127.0.0.1', '::1', '::ffff:127.0.0.1'],
    // Cloud code reaches rows over HTTP: this server's in-process route, like its batch route,
    // fails on every path.
    directAccess: false,
    verifyServerUrl: false,
    silent: !process.env.SERVERS_LOG_LEVEL,
    logLevel: process.env.SERVERS_LOG_LEVEL || 'error',
    logsFolder: path.join(dir, 'logs'),
  });
  if (!process.env.SERVERS_EMPTY) await seed(serverUrl, keys);

  const info = {
    serverUrl, ...keys,
    storageUrl: `${storageBase}/`, ...storage,
    keyWithBlanks, keyWithBlanksBytes, settingsFile: path.join(dir, 'settings.toml'), pid: process.pid,
  };
  // The same, as the game's settings file (settings.example.toml documents it), for tests that
  // start the game against these services.
  const password = String(crypto.randomInt(0, 1000000)).padStart(6, '0');
  const settings = [
    '[backend]', `server_url = "${serverUrl}"`, `application_id = "${keys.applicationId}"`,
    `rest_key = "${keys.restKey}"`, `client_key = "${keys.clientKey}"`, '',
    '[accounts]', `default_password = "${password}"`, '',
    '[storage]', `bucket = "${storage.bucket}"`, `access_key_id = "${storage.accessKeyId}"`,
    `secret_access_key = "${storage.secretAccessKey}"`, `host = "${host}"`, `endpoint = "http://${host}:${s3Port}"`, '',
    '[delivery]', `cloud_front_base_url = "${storageBase}"`, '',
  ].join('\n');
  fs.writeFileSync(path.join(dir, 'settings.toml'), settings, { mode: 0o600 });

  const infoFile = path.join(dir, 'services.json');
  fs.writeFileSync(infoFile + '.part', JSON.stringify(info, null, 2), { mode: 0o600 });
  fs.renameSync(infoFile + '.part', infoFile);
  console.log(`services ready: backend ${serverUrl}, storage http://${host}:${s3Port}/`);
}

main().catch((error) => {
  console.error(`the services could not start: ${error && error.stack ? error.stack : error}`);
  process.exit(1);
});
process.on('SIGTERM', () => process.exit(0));
